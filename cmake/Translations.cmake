# Translations: each .ts file is compiled with lrelease into the module's
# folder, where the reference host looks for them, both in the build tree
# and where the module is installed. `tools/update-translations.sh` brings
# the .ts files up to date with the sources (lupdate).
function(recentor_add_translations target)
    set(tsFiles ${ARGN})
    set_source_files_properties(${tsFiles} PROPERTIES
        OUTPUT_LOCATION ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
    qt_add_translation(qmFiles ${tsFiles})
    add_custom_target(${target}Translations DEPENDS ${qmFiles})
    add_dependencies(${target} ${target}Translations)
    install(FILES ${qmFiles} DESTINATION ${CMAKE_INSTALL_LIBDIR}/recentor)
endfunction()
