# The preferences side of the module: handler, message table, forms and the
# properties dialog. The forms are compiled by AUTOUIC from the .ui files
# beside them.
target_sources(RecentorPlugin PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BuiltDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModuleStrings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentorPluginPreferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentorPluginPreferencesForm.ui
    ${CMAKE_CURRENT_LIST_DIR}/RecentorPreferencesDialog.ui
)

# The defaults the host's preferences manager restores, next to the module
# both in the build tree and where it is installed.
set(RECENTOR_PREFERENCES_DEFAULTS ${CMAKE_CURRENT_LIST_DIR}/RecentorPluginPreferences.xml)
add_custom_command(TARGET RecentorPlugin POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RECENTOR_PREFERENCES_DEFAULTS}
            $<TARGET_FILE_DIR:RecentorPlugin>/RecentorPluginPreferences.xml
    VERBATIM)
install(FILES ${RECENTOR_PREFERENCES_DEFAULTS}
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/recentor)
