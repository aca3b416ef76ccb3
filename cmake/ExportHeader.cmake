include(GenerateExportHeader)

# Generates the export macro of a shared library at the include path its
# sources already use (for example "host/Common/CommonExport.h"), in the build
# tree, and installs it beside the library's other headers.
function(recentor_export_header target macro header)
    set(file ${PROJECT_BINARY_DIR}/include/${header})
    generate_export_header(${target} EXPORT_MACRO_NAME ${macro} EXPORT_FILE_NAME ${file})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>)
    get_filename_component(dir ${header} DIRECTORY)
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/recentor/${dir})
endfunction()
