target_sources(RecentorPlugin PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesDialog.cpp
)
