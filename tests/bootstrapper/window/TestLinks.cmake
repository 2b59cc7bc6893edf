# The window tests show real windows on a private Xvfb display: their program has its own main.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_dependencies(${_target} bootstrapper Bodrik)
target_link_libraries(${_target} PRIVATE bootstrapper_engine Qt6::Test)
