# The Python that drives the end-to-end tests and the long-run check: the
# first python3 on the path that has python-xlib, pytest and pytest-xdist
# (Debian's python3-xlib, python3-pytest and python3-pytest-xdist), so that
# a Python of the user's own earlier on the path, without them, is passed over.
function(sudoku_python_has_test_modules result candidate)
  execute_process(COMMAND ${candidate} -c "import Xlib, pytest, xdist"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
find_program(SUDOKU_TEST_PYTHON NAMES python3 VALIDATOR sudoku_python_has_test_modules)
if(SUDOKU_TEST_PYTHON)
  set(Python3_EXECUTABLE ${SUDOKU_TEST_PYTHON})
  find_package(Python3 COMPONENTS Interpreter)
else()
  message(NOTICE "Leaving out the end-to-end tests and the long-run check: no python3 with "
                 "python-xlib, pytest and pytest-xdist (python3-xlib, python3-pytest, "
                 "python3-pytest-xdist)")
endif()
