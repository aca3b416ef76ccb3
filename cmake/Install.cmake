# Installation: the module, the host libraries with their headers, the
# reference host, and a CMake package so that other hosts can
# find_package(Recentor) and load the module; the build tree gets the same
# package.
include(CMakePackageConfigHelpers)

set(RECENTOR_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/recentor)
set(RECENTOR_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Recentor)

set(recentorLibraries
    OruFramework RecentorHostCore RecentorHostPersistence RecentorHostServices RecentorHostWidgets
    RecentorOtdPluginInterfaces)
if(TARGET RecentorHostKit)
    list(APPEND recentorLibraries RecentorHostKit)
    set_target_properties(RecentorHostKit PROPERTIES EXPORT_NAME HostKit)
endif()
set_target_properties(OruFramework PROPERTIES EXPORT_NAME Framework)
set_target_properties(RecentorHostCore PROPERTIES EXPORT_NAME HostCore)
set_target_properties(RecentorHostPersistence PROPERTIES EXPORT_NAME HostPersistence)
set_target_properties(RecentorHostServices PROPERTIES EXPORT_NAME HostServices)
set_target_properties(RecentorHostWidgets PROPERTIES EXPORT_NAME HostWidgets)
set_target_properties(RecentorOtdPluginInterfaces PROPERTIES EXPORT_NAME OtdPluginInterfaces)
set_target_properties(RecentorSigslot PROPERTIES EXPORT_NAME Sigslot)
set_target_properties(RecentorPlugin PROPERTIES EXPORT_NAME Module)

# Installed binaries find each other relative to themselves, wherever the
# prefix ends up.
set_target_properties(${recentorLibraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(RecentorPlugin PROPERTIES INSTALL_RPATH "$ORIGIN/..")

install(TARGETS ${recentorLibraries} RecentorSigslot
    EXPORT RecentorTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/recentor)
install(TARGETS RecentorPlugin
    EXPORT RecentorTargets
    LIBRARY DESTINATION ${RECENTOR_MODULE_INSTALL_DIR})
if(TARGET recentor-host)
    install(TARGETS recentor-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Headers keep their src-relative layout, so the installed includes read
# exactly like the project's own: #include "host/Common/URI.h".
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/framework
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/recentor
    FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/host
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/recentor
    FILES_MATCHING PATTERN "*.h")

install(EXPORT RecentorTargets
    NAMESPACE Recentor::
    DESTINATION ${RECENTOR_CMAKE_INSTALL_DIR})
# The same package for the build tree, so that a host project can build
# against a build without installing it: Recentor_DIR=<build>/cmake.
export(EXPORT RecentorTargets
    NAMESPACE Recentor::
    FILE ${PROJECT_BINARY_DIR}/cmake/RecentorTargets.cmake)

# One configuration template for both packages; `folder` is where the
# configuration file goes, the rest are the package's paths.
function(recentor_package_config folder installDestination prefix moduleDir includeDir)
    set(RECENTOR_PACKAGE_MODULE_DIR ${moduleDir})
    set(RECENTOR_PACKAGE_INCLUDE_DIR ${includeDir})
    configure_package_config_file(
        ${PROJECT_SOURCE_DIR}/cmake/RecentorConfig.cmake.in
        ${folder}/RecentorConfig.cmake
        INSTALL_DESTINATION ${installDestination}
        INSTALL_PREFIX ${prefix}
        PATH_VARS RECENTOR_PACKAGE_MODULE_DIR RECENTOR_PACKAGE_INCLUDE_DIR)
endfunction()
recentor_package_config(${PROJECT_BINARY_DIR}/cmake/install ${RECENTOR_CMAKE_INSTALL_DIR}
    ${CMAKE_INSTALL_PREFIX} ${RECENTOR_MODULE_INSTALL_DIR} ${CMAKE_INSTALL_INCLUDEDIR}/recentor)
recentor_package_config(${PROJECT_BINARY_DIR}/cmake ${PROJECT_BINARY_DIR}/cmake
    ${PROJECT_BINARY_DIR} ${CMAKE_LIBRARY_OUTPUT_DIRECTORY} ${PROJECT_SOURCE_DIR}/src)
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/cmake/RecentorConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/cmake/install/RecentorConfig.cmake
    ${PROJECT_BINARY_DIR}/cmake/RecentorConfigVersion.cmake
    DESTINATION ${RECENTOR_CMAKE_INSTALL_DIR})
