# One Qt Quick Test runner; each folder under tests/qml/ is a test of its own.
add_executable(tst_qml qmltestrunner.cpp)
orvena_link_core(tst_qml)
target_link_libraries(tst_qml PRIVATE Qt5::QuickTest Qt5::Test)
target_compile_definitions(tst_qml PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/qml")

# orvena_add_qml_test(name folder): runs the tst_*.qml files of tests/qml/<folder>. Needs a
# display: ./dev.sh test runs ctest under xvfb-run.
function(orvena_add_qml_test name folder)
    add_test(NAME ${name} COMMAND tst_qml -input ${CMAKE_CURRENT_SOURCE_DIR}/qml/${folder})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "XDG_CONFIG_HOME=${ORVENA_TEST_CONFIG_ROOT}/${name}"
        TIMEOUT 300)
endfunction()

orvena_add_qml_test(qml_context smoke)
