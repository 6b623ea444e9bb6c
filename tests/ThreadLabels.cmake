# Run by CTest after the discovery of game_tests (its tests in GAME_TESTS).
#
# Labels "threads" every test of a suite whose fixture carries the mark
# RunsThreads (support/RunsThreads.h), read from the declarations under
# THREAD_LABELS_SOURCES (ThreadedFixtures.cmake). Each test is told through
# GAME_TEST_LABEL how it was labelled, so a marked fixture whose declaration
# this reading missed fails its tests.

include("${CMAKE_CURRENT_LIST_DIR}/ThreadedFixtures.cmake")
game_threaded_fixtures("${THREAD_LABELS_SOURCES}" threaded)

# A test's suite is the part of its name before the first dot, after an
# instantiation prefix ("Sizes/BrokenFrameTest") or before a type index.
set(threaded_tests "")
set(plain_tests "")
foreach(test IN LISTS GAME_TESTS)
  string(REGEX REPLACE "\\..*$" "" suite "${test}")
  string(REPLACE "/" ";" parts "${suite}")
  set(found FALSE)
  foreach(part IN LISTS parts)
    list(FIND threaded "${part}" at)
    if(at GREATER -1)
      set(found TRUE)
    endif()
  endforeach()
  if(found)
    list(APPEND threaded_tests "${test}")
  else()
    list(APPEND plain_tests "${test}")
  endif()
endforeach()
if(threaded_tests)
  set_tests_properties(${threaded_tests} PROPERTIES LABELS threads ENVIRONMENT GAME_TEST_LABEL=threads)
endif()
if(plain_tests)
  set_tests_properties(${plain_tests} PROPERTIES ENVIRONMENT GAME_TEST_LABEL=plain)
endif()
