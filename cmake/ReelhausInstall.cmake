# cmake --install build [--prefix DIR]: the program folder as the build
# assembles it, under PREFIX/lib/reelhaus-movies (the program, the companion,
# their private libraries with RPATH $ORIGIN, the component registry written
# for the installed library, pictures, help, covers and the catalogue
# template), commands in PREFIX/bin, and the desktop's files: menu entry,
# metainfo, hicolor icons and manual pages.
include(GNUInstallDirs)

set(REELHAUS_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/reelhaus-movies)
set(desktop_assets ${PROJECT_SOURCE_DIR}/assets/desktop)

set(installed_programs reelhaus-movies reelhaus-catalogue)
set_target_properties(${installed_programs} reelplatform reelplatform-widgets lanebar PROPERTIES
    INSTALL_RPATH "$ORIGIN")
install(TARGETS ${installed_programs}
    RUNTIME DESTINATION ${REELHAUS_INSTALL_DIR})
install(TARGETS reelplatform reelplatform-widgets lanebar
    LIBRARY DESTINATION ${REELHAUS_INSTALL_DIR})
# The form designer ships in the program folder, beside the control it edits.
set_target_properties(reelhaus-designer PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS reelhaus-designer RUNTIME DESTINATION ${REELHAUS_INSTALL_DIR})

# What the program reads from its folder. Covers holds the placeholder picture
# and forms the stored window forms, when the build puts them there.
install(DIRECTORY ${REELHAUS_APP_DIR}/ect ${REELHAUS_APP_DIR}/help
    DESTINATION ${REELHAUS_INSTALL_DIR})
install(DIRECTORY ${REELHAUS_APP_DIR}/Covers ${REELHAUS_APP_DIR}/forms
    DESTINATION ${REELHAUS_INSTALL_DIR} OPTIONAL)
# The catalogue as delivered, never a catalogue someone used: each user's own
# is made from it on first start (catalogue/data/CatalogueLocation).
install(FILES ${REELHAUS_CATALOGUE_TEMPLATE} DESTINATION ${REELHAUS_INSTALL_DIR}/Template)

# The registry names the installed library; the control registers itself
# there, as the build has it do in build/app.
install(CODE "
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${REELHAUS_INSTALL_DIR}\")
    file(REMOVE \"\${folder}/components.json\")
    execute_process(
        COMMAND \"$<TARGET_FILE:regcomponent>\" --registry \"\${folder}/components.json\"
                \"\${folder}/$<TARGET_FILE_NAME:lanebar>\"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR \"Registering the installed Lanebar control failed.\")
    endif()
    message(STATUS \"Registered: \${folder}/components.json\")
")

# PREFIX/bin/reelhaus-movies -> ../lib/reelhaus-movies/reelhaus-movies: the
# program finds its folder through the link.
file(RELATIVE_PATH bin_to_program /root/${CMAKE_INSTALL_BINDIR} /root/${REELHAUS_INSTALL_DIR})
foreach(program ${installed_programs})
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"${bin_to_program}/${program}\" \"\${link}\" SYMBOLIC)
        message(STATUS \"Linked: \${link}\")
    ")
endforeach()

install(FILES ${desktop_assets}/${REELHAUS_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_assets}/${REELHAUS_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${desktop_assets}/icons/${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${REELHAUS_APP_ID}.png)
endforeach()
install(FILES ${desktop_assets}/icons/scalable.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${REELHAUS_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/assets/man/reelhaus-movies.1
              ${PROJECT_SOURCE_DIR}/assets/man/reelhaus-catalogue.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(${CMAKE_CURRENT_LIST_DIR}/LanebarWidgetInstall.cmake)
