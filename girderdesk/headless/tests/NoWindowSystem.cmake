# The run command needs no window system: none of the libraries it loads
# (ldd, so also those its libraries load) belongs to one. Run by ctest with
# -DPROGRAM=<girderdesk-build>.
execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE loaded ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAM} failed: ${error}")
endif()
string(REGEX MATCHALL "[^\n]*(libQt5(Widgets|Gui)|libX11|libxcb|libwayland|libGL|libEGL)[^\n]*" window "${loaded}")
if(window)
    message(FATAL_ERROR "${PROGRAM} loads a window system's libraries:\n${window}")
endif()
if(NOT loaded MATCHES "libQt5Core")
    message(FATAL_ERROR "${PROGRAM} does not load Qt Core, so ldd listed something else:\n${loaded}")
endif()
message(STATUS "${PROGRAM} loads no window system")
