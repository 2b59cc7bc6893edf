# The main job's test runs the built bootstrapper, installer and Mervik through scripts/run-main-job.sh.
add_dependencies(${_target} bootstrapper Bodrik installer Tavrin Mervik Pelko)
