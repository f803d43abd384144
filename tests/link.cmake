# Server link: document stream, connection attempts, discovery, and the board end to end.
orvena_add_test(tst_link_framing link/tst_link_framing.cpp link/linktest.h)
# These two run themselves again in a network namespace of their own: they use fixed ports.
orvena_add_test(tst_link_connection link/tst_link_connection.cpp link/linktest.h)
orvena_add_test(tst_link_discovery link/tst_link_discovery.cpp link/linktest.h)

# The board end to end against orvena-sim, in its own network namespace and X server.
add_executable(tst_link_closewindow link/closewindow.cpp)
target_link_libraries(tst_link_closewindow PRIVATE ${CMAKE_DL_LIBS})
add_test(NAME tst_link_board COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/link/board_e2e.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_SOURCE_DIR} $<TARGET_FILE:tst_link_closewindow>)
set_tests_properties(tst_link_board PROPERTIES TIMEOUT 300)

# The server lock, against two stand-in servers in the test's own network namespace.
orvena_add_test(tst_serverlock link/tst_serverlock.cpp link/linktest.h)
target_compile_definitions(tst_serverlock PRIVATE ORVENA_SIM="$<TARGET_FILE:orvena-sim>")
add_dependencies(tst_serverlock orvena-sim)
add_test(NAME tst_serverlock_board COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/link/serverlock_e2e.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_SOURCE_DIR})
set_tests_properties(tst_serverlock_board PROPERTIES TIMEOUT 120)
