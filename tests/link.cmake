# Server link: document stream, connection attempts, discovery, and the board end to end.
orvena_add_test(tst_link_framing link/tst_link_framing.cpp link/linktest.h)
# These two run themselves again in a network namespace of their own: they use fixed ports.
orvena_add_test(tst_link_connection link/tst_link_connection.cpp link/linktest.h)
orvena_add_test(tst_link_discovery link/tst_link_discovery.cpp link/linktest.h)
