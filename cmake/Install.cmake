# Installing the game as a desktop program, and the Debian package made from that install.
#
#   cmake --install build/release --prefix /usr      bin/, share/dustfang-rally/, desktop entry, icons,
#                                                     metainfo, manual page, systemd user units
#   make package                                      the .deb of the same files (CPack)
#
# The installed program finds its content at <bin>/../share/dustfang-rally (ContentPath), so the layout
# below keeps bin/ and share/ side by side under the prefix.

# Installing (and so packaging) needs only the program and the desktop files, not every test program:
# `make package` builds those two targets and no more.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(DFR_PROGRAM dustfang-rally)
set(DFR_APP_ID com.dustfang.rally)  # reverse-DNS id: desktop entry, icon and metainfo share it
# The window names itself by it too, so desktops match the running window to its entry.
target_compile_definitions(dfr_game PRIVATE DFR_APP_ID="${DFR_APP_ID}")
set(DFR_HOMEPAGE "https://www.dustfang.com/rally/" CACHE STRING "Home page named in the package metadata")
# Software centres fetch screenshots from the web: the metainfo names fixed addresses under this one;
# tools/store-screenshots.sh renders the pictures to put there.
set(DFR_SCREENSHOT_URL "https://www.dustfang.com/rally/screenshots" CACHE STRING
    "Web folder of the screenshots named in the metainfo")
set(DFR_RELEASE_DATE "2027-01-03")

set(DFR_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/desktop/app.desktop.in ${DFR_DIST_OUT}/${DFR_APP_ID}.desktop @ONLY)
configure_file(dist/desktop/app.metainfo.xml.in ${DFR_DIST_OUT}/${DFR_APP_ID}.metainfo.xml @ONLY)

# Icons drawn from art/app_icon by the game's rasteriser; the manual page from the command line's own
# option list. Both are remade when their sources change.
set(DFR_ICON_STAMP ${DFR_DIST_OUT}/icons.stamp)
add_custom_command(OUTPUT ${DFR_ICON_STAMP}
    COMMAND appicon ${CMAKE_SOURCE_DIR}/content ${DFR_DIST_OUT}/icons ${DFR_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${DFR_ICON_STAMP}
    DEPENDS appicon ${CMAKE_SOURCE_DIR}/content/art/app_icon.json
    COMMENT "Drawing the desktop icons")
set(DFR_MAN_PAGE ${DFR_DIST_OUT}/${DFR_PROGRAM}.6)
add_custom_command(OUTPUT ${DFR_MAN_PAGE}.gz
    COMMAND manpage ${DFR_MAN_PAGE}
    # -n: no name or time in the gzip header, so the page is the same bytes build after build.
    COMMAND gzip -9nf ${DFR_MAN_PAGE}
    DEPENDS manpage
    COMMENT "Writing the manual page")
add_custom_target(dfr_desktop_files ALL DEPENDS ${DFR_ICON_STAMP} ${DFR_MAN_PAGE}.gz)

install(TARGETS dustfang-rally RUNTIME DESTINATION bin)
install(DIRECTORY content/ DESTINATION share/dustfang-rally
    PATTERN "levelgen" EXCLUDE     # inputs of the level generator, not read by the game
    PATTERN "*.md" EXCLUDE)
install(FILES ${DFR_DIST_OUT}/${DFR_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${DFR_DIST_OUT}/${DFR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${DFR_DIST_OUT}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${DFR_MAN_PAGE}.gz DESTINATION share/man/man6)

# The reminder service and its timer (dist/systemd), when the game ships them; a unit ending in .in
# gets the installed program's path first.
file(GLOB DFR_SYSTEMD_UNITS CONFIGURE_DEPENDS dist/systemd/*.service dist/systemd/*.timer)
file(GLOB DFR_SYSTEMD_TEMPLATES CONFIGURE_DEPENDS dist/systemd/*.service.in dist/systemd/*.timer.in)
set(DFR_INSTALLED_PROGRAM ${CMAKE_INSTALL_PREFIX}/bin/${DFR_PROGRAM})
foreach(template ${DFR_SYSTEMD_TEMPLATES})
    get_filename_component(unit ${template} NAME)
    string(REGEX REPLACE "\\.in$" "" unit ${unit})
    configure_file(${template} ${DFR_DIST_OUT}/systemd/${unit} @ONLY)
    list(APPEND DFR_SYSTEMD_UNITS ${DFR_DIST_OUT}/systemd/${unit})
endforeach()
if(DFR_SYSTEMD_UNITS)
    install(FILES ${DFR_SYSTEMD_UNITS} DESTINATION lib/systemd/user)
endif()

# The Debian package: its dependencies are the library packages the binary links against, found by
# dpkg-shlibdeps, and the font every text is drawn with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DFR_PROGRAM})
set(CPACK_PACKAGE_VENDOR "Dustfang")
set(CPACK_PACKAGE_CONTACT "Dustfang <games@dustfang.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view zombie driving game")
set(CPACK_PACKAGE_DESCRIPTION "Drive over dusty hills, run over zombies for coins, smash crates and set off
barrels, upgrade eight cars in the garage and fight your way across a map of
eight levels of three sections. Plays with keyboard, mouse, touch or gamepad,
in a window or fullscreen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DFR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
