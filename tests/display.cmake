# Board display: row delegates, scrolling list, application view and bars.
orvena_add_qml_test(qml_delegates delegates)
orvena_add_qml_test(qml_scrolling scrolling)
orvena_add_qml_test(qml_bars bars)
orvena_add_qml_test(qml_appview appview)
orvena_add_qml_test(qml_mainwindow mainwindow)

# The application view on a board that stands still and on one that scrolls.
orvena_add_test(tst_stillboard tst_stillboard.cpp)
set_tests_properties(tst_stillboard PROPERTIES
    ENVIRONMENT "XDG_CONFIG_HOME=${ORVENA_TEST_CONFIG_ROOT}/tst_stillboard;QT_QPA_PLATFORM=xcb")
