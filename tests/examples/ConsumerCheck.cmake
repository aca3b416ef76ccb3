# Configures, builds and runs a separate host project that finds Recentor
# with find_package: with PACKAGE=installed from a fresh installation of the
# build, with PACKAGE=build-tree from the build itself (Recentor_DIR). The
# program CONSUMER_PROGRAM runs with the arguments CONSUMER_ARGS. With
# TARGETS_CHECK_SOURCE, that project is configured against the package first.
foreach(var PACKAGE BUILD_DIR CONSUMER_SOURCE CONSUMER_PROGRAM WORK_DIR RECENTOR_QT_MAJOR
            GENERATOR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${step} failed (${result}):\n${out}\n${err}")
    endif()
    message(STATUS "${step}: ok")
endfunction()

if(PACKAGE STREQUAL "installed")
    set(prefix ${WORK_DIR}/prefix)
    run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
    set(find -DCMAKE_PREFIX_PATH=${prefix})
elseif(PACKAGE STREQUAL "build-tree")
    set(find -DRecentor_DIR=${BUILD_DIR}/cmake)
else()
    message(FATAL_ERROR "PACKAGE is installed or build-tree, not ${PACKAGE}")
endif()
if(DEFINED TARGETS_CHECK_SOURCE)
    run("check package targets" ${CMAKE_COMMAND} -S ${TARGETS_CHECK_SOURCE}
        -B ${WORK_DIR}/targets -G ${GENERATOR} ${find})
endif()
run("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/consumer
    -G ${GENERATOR} ${find} -DRECENTOR_QT_MAJOR=${RECENTOR_QT_MAJOR}
    "-DCMAKE_CXX_FLAGS=${CONSUMER_CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_LINKER_FLAGS}")
run("build consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
# An installed tree must stand on its own: nothing may still point into the build.
separate_arguments(consumerArgs UNIX_COMMAND "${CONSUMER_ARGS}")
run("run consumer" ${WORK_DIR}/consumer/${CONSUMER_PROGRAM} ${consumerArgs})
