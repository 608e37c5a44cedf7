# What the test scripts run with cmake -P share: run(command...) runs a
# command and ends the script through the script's own fail(text) where the
# command fails; config_args names the configuration CONFIG, if any.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        fail("failed (${result}): ${command}")
    endif()
endfunction()

set(config_args "")
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
