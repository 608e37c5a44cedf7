# Installs the project as a Python user does, with DESTDIR, into a temporary
# folder outside the build tree, and runs binding/tests/installed_module.py
# against what was installed, from a folder of its own and with no path into
# the build tree:
# - prefix /opt/spanwork, the prefix then moved elsewhere, the module found
#   through PYTHONPATH=<prefix>/<site folder>;
# - prefix /usr/local, the module found by the interpreter itself.
# Where a mount namespace of the test's own can be had, the build tree is
# hidden under an empty folder there and the /usr/local tree is mounted over
# /usr/local, for that namespace only; elsewhere the Python side still checks
# that the library and the worker it runs are the installed ones.
# Run with cmake -P; BUILD_DIR, CONFIG, PYTHON, MODULE_SUFFIX, SITE_DIR,
# LIB_DIR, CHECK, EVALUATOR, README and RUN_ENV (entries NAME=VALUE separated by "|", may be
# empty) are given by the test.
set(tmp "$ENV{TMPDIR}")
if(NOT tmp)
    set(tmp /tmp)
endif()
execute_process(COMMAND mktemp -d "${tmp}/spanpy-install.XXXXXX"
    OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "no temporary folder in ${tmp}")
endif()

# Every way out removes the temporary folder.
macro(fail text)
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "${text}")
endmacro()

include("${CMAKE_CURRENT_LIST_DIR}/TestCommands.cmake")
function(install_into destdir prefix)
    run("${CMAKE_COMMAND}" -E env "DESTDIR=${destdir}"
        "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${config_args})
endfunction()

install_into("${work}/stage" /opt/spanwork)
install_into("${work}/local" /usr/local)
# A prefix works wherever it is moved.
set(prefix "${work}/spanwork")
file(RENAME "${work}/stage/opt/spanwork" "${prefix}")

# The fixture library is the build's, copied out of the build tree; nothing
# writes it a path to find Spancore by, so it takes the library the module loaded.
file(COPY "${EVALUATOR}" DESTINATION "${work}/fixture")
get_filename_component(evaluator "${EVALUATOR}" NAME)
set(evaluator "${work}/fixture/${evaluator}")
file(MAKE_DIRECTORY "${work}/run")

# A mount namespace of the test's own: as root, or else as root of a user
# namespace of its own.
set(hide "")
file(WRITE "${work}/hidden.sh" [=[
# Usage: hidden.sh BUILD_DIR LOCAL_TREE FOLDER COMMAND...: runs COMMAND in
# FOLDER with BUILD_DIR empty and, unless LOCAL_TREE is "-", LOCAL_TREE over
# /usr/local; in a mount namespace of its own, so nothing outside it sees a change.
set -e
mount -t tmpfs spanpy-test "$1"
[ "$2" = - ] || mount --bind "$2" /usr/local
cd "$3"
shift 3
exec "$@"
]=])
file(MAKE_DIRECTORY "${work}/probe")
foreach(unshare IN ITEMS "unshare;--mount" "unshare;--user;--map-root-user;--mount")
    execute_process(COMMAND ${unshare} sh "${work}/hidden.sh" "${work}/probe" - "${work}" true
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(result EQUAL 0)
        set(hide ${unshare} sh "${work}/hidden.sh" "${BUILD_DIR}")
        break()
    endif()
endforeach()
cmake_path(IS_PREFIX BUILD_DIR "${work}" NORMALIZE work_in_build)
if(work_in_build)
    set(hide "")
endif()
if(NOT hide)
    message(STATUS "No mount namespace to be had: the build tree stays in place")
endif()

string(REPLACE "|" ";" run_env "${RUN_ENV}")
set(check "${PYTHON}" "${CHECK}" --site "${SITE_DIR}" --libdir "${LIB_DIR}" --build "${BUILD_DIR}"
    --evaluator "${evaluator}" --readme "${README}" -v)
set(clean_env env -i PATH=/usr/bin:/bin LANG=C.UTF-8 PYTHONDONTWRITEBYTECODE=1 ${run_env})

foreach(path IN ITEMS "${prefix}/${SITE_DIR}" "${work}/local/usr/local/${SITE_DIR}")
    if(NOT EXISTS "${path}/Spanpy${MODULE_SUFFIX}")
        fail("Spanpy${MODULE_SUFFIX} is not installed in ${path}")
    endif()
endforeach()

if(hide)
    run(${hide} - "${work}/run" ${clean_env} "PYTHONPATH=${prefix}/${SITE_DIR}" ${check} --prefix "${prefix}")
    run(${hide} "${work}/local/usr/local" "${work}/run" ${clean_env} ${check} --prefix /usr/local --searched)
else()
    run("${CMAKE_COMMAND}" -E chdir "${work}/run"
        ${clean_env} "PYTHONPATH=${prefix}/${SITE_DIR}" ${check} --prefix "${prefix}")
    # /usr/local is the system's: the interpreter must search the folder there.
    run(${clean_env} "${PYTHON}" -c
        "import site, sys; sys.exit(0 if '/usr/local/${SITE_DIR}' in site.getsitepackages() else 'not searched: /usr/local/${SITE_DIR}')")
endif()
file(REMOVE_RECURSE "${work}")
