target_link_libraries(${_target} PRIVATE SQLite::SQLite3)
