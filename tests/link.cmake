# Server link: document stream, connection attempts, discovery, and the board end to end.
orvena_add_test(tst_link_framing link/tst_link_framing.cpp link/linktest.h)
