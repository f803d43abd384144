# The operator's configuration panel, driven by keys and pointer around a stand-in board.
# Fragments are read in name order and the QML test helper is defined in qml.cmake, after
# this one: the call waits until the whole tests folder has been read.
cmake_language(DEFER CALL orvena_add_qml_test qml_panel panel)
# The same panel inside the program's main window and application view.
cmake_language(DEFER CALL orvena_add_qml_test qml_panelboard panelboard)
