# Soak test: the real board for about two minutes against soakfeeder, a hostile stand-in for
# the scoring server, in a network namespace and an X server of its own (tests/soak/soak.sh).
# Label "soak": `ctest -L soak` runs it alone, `./dev.sh soak` runs it with other figures.
add_executable(soakfeeder soak/soakfeeder.cpp)
target_link_libraries(soakfeeder PRIVATE Qt5::Core Qt5::Network)
add_test(NAME soak COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/soak/soak.sh ${CMAKE_BINARY_DIR}
    $<TARGET_FILE:soakfeeder>)
set_tests_properties(soak PROPERTIES TIMEOUT 600 LABELS soak)
