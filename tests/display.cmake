# Board display: row delegates, scrolling list, application view and bars. The calls are
# deferred to the end of the folder, since this fragment is read before the one that
# defines orvena_add_qml_test.
cmake_language(DEFER CALL orvena_add_qml_test qml_delegates delegates)
cmake_language(DEFER CALL orvena_add_qml_test qml_scrolling scrolling)
cmake_language(DEFER CALL orvena_add_qml_test qml_bars bars)
cmake_language(DEFER CALL orvena_add_qml_test qml_appview appview)
cmake_language(DEFER CALL orvena_add_qml_test qml_mainwindow mainwindow)
