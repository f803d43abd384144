# The operator's configuration panel, driven by keys and pointer around a stand-in board.
orvena_add_qml_test(qml_panel panel)
# The same panel inside the program's main window and application view.
orvena_add_qml_test(qml_panelboard panelboard)
