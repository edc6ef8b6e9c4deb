# cmake --install, for Qt programs that use Lanebar as a widget:
#  - liblanebarwidget.so in the program folder, beside liblanebar.so and the
#    registry it creates the control from; its header in include/lanebar;
#  - the CMake package LanebarWidget (target Lanebar::Widget) in
#    lib/cmake/LanebarWidget;
#  - the Qt Designer plugin in REELHAUS_DESIGNER_PLUGIN_DIR (by default
#    lib/qt6/plugins/designer under the prefix, which for the prefix /usr is
#    Debian's own Qt plugin folder).
include(CMakePackageConfigHelpers)

set(REELHAUS_DESIGNER_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer CACHE STRING
    "Where cmake --install puts the Qt Designer plugin, relative to the prefix")

set(LANEBAR_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/lanebar)
set_target_properties(lanebarwidget PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS lanebarwidget
    LIBRARY DESTINATION ${REELHAUS_INSTALL_DIR}
    PUBLIC_HEADER DESTINATION ${LANEBAR_INCLUDE_DIR})

# The package names the installed files itself: the library links private
# libraries of the program folder that a program never links.
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/LanebarWidget)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/LanebarWidgetConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/LanebarWidgetConfig.cmake
    INSTALL_DESTINATION ${package_dir}
    PATH_VARS REELHAUS_INSTALL_DIR LANEBAR_INCLUDE_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/LanebarWidgetConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LanebarWidgetConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/LanebarWidgetConfigVersion.cmake
    DESTINATION ${package_dir})

# The plugin finds liblanebarwidget.so in the program folder, relative to itself.
if(IS_ABSOLUTE ${REELHAUS_DESIGNER_PLUGIN_DIR})
    set(plugin_dir ${REELHAUS_DESIGNER_PLUGIN_DIR})
else()
    set(plugin_dir ${CMAKE_INSTALL_PREFIX}/${REELHAUS_DESIGNER_PLUGIN_DIR})
endif()
file(RELATIVE_PATH plugin_to_program ${plugin_dir} ${CMAKE_INSTALL_PREFIX}/${REELHAUS_INSTALL_DIR})
set_target_properties(lanebarwidgetplugin PROPERTIES INSTALL_RPATH "$ORIGIN/${plugin_to_program}")
install(TARGETS lanebarwidgetplugin LIBRARY DESTINATION ${REELHAUS_DESIGNER_PLUGIN_DIR})
