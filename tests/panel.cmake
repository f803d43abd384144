# The operator's configuration panel, driven by keys and pointer around a stand-in board.
orvena_add_qml_test(qml_panel panel)
# The same panel inside the program's main window and application view.
orvena_add_qml_test(qml_panelboard panelboard)
# The screen margin, the alert delay and the update time: defaults, bounds and storage.
orvena_add_test(tst_venuesettings tst_venuesettings.cpp testsettings.h)
# The age of the results shown in the header, with a clock moved by hand.
orvena_add_test(tst_resultage tst_resultage.cpp testsettings.h)
