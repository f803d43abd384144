# Rows, the list model with its document parsers, the scene graph set-up, and the log output
# and render loop of the program.
orvena_add_test(tst_rowmodel tst_rowmodel.cpp rowdescription.h)
orvena_add_test(tst_jsonreader tst_jsonreader.cpp)
orvena_add_test(tst_latestdocument tst_latestdocument.cpp testsettings.h)
orvena_add_test(tst_parsers tst_parsers.cpp rowdescription.h testsettings.h)
orvena_add_test(tst_listmodel tst_listmodel.cpp rowdescription.h testsettings.h)

orvena_add_test(tst_scenegraphsetup tst_scenegraphsetup.cpp)
# Windows that come and go lose their render thread's stop request only on a display.
orvena_add_test(tst_stopdrawing tst_stopdrawing.cpp)
set_tests_properties(tst_stopdrawing PROPERTIES
    ENVIRONMENT "XDG_CONFIG_HOME=${ORVENA_TEST_CONFIG_ROOT}/tst_stopdrawing;QT_QPA_PLATFORM=xcb")

# Runs the built program, since the log handler lives in main.cpp.
orvena_add_test(tst_logoutput tst_logoutput.cpp)
target_compile_definitions(tst_logoutput PRIVATE VIEWER_PATH="$<TARGET_FILE:orvena-viewer>")
add_dependencies(tst_logoutput orvena-viewer)

# The real board on an off-screen window, frame by frame after a document arrives.
orvena_add_test(tst_arrivalframes tst_arrivalframes.cpp testsettings.h)
set_tests_properties(tst_arrivalframes PROPERTIES
    ENVIRONMENT "XDG_CONFIG_HOME=${ORVENA_TEST_CONFIG_ROOT}/tst_arrivalframes;QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")

# The rate limit of repeated log lines, on a clock of the test's own.
orvena_add_test(tst_logthrottle tst_logthrottle.cpp)

# Quit signals turned into the orderly quit path; the program itself is tested in tst_logoutput.
orvena_add_test(tst_quitsignals tst_quitsignals.cpp)

# Which categories the board shows, through the real list model.
orvena_add_test(tst_categoryfilter tst_categoryfilter.cpp testsettings.h)
