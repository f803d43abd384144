# Board display: row delegates, scrolling list, application view and bars.
orvena_add_qml_test(qml_delegates delegates)
orvena_add_qml_test(qml_scrolling scrolling)
orvena_add_qml_test(qml_bars bars)
orvena_add_qml_test(qml_appview appview)
orvena_add_qml_test(qml_mainwindow mainwindow)
