# Display settings and connection status of the controller, and the board's address list.
orvena_add_test(tst_controller tst_controller.cpp signalrecorder.h)
