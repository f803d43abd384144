# Display settings and connection status of the controller, and the board's address list.
orvena_add_test(tst_controller tst_controller.cpp signalrecorder.h testsettings.h logcapture.h)
# Moves itself into a network namespace of its own and builds each case there with `ip`.
orvena_add_test(tst_connectionstatus tst_connectionstatus.cpp)
