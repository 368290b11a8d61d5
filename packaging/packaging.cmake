# The TV package: `cpack` in a build folder makes murmelo_<version>_<arch>.deb
# with the client, its layer libraries (private, in /usr/lib/<triplet>/murmelo), the
# sample configuration where the client looks by default (a conffile) and
# the Debian documents. The local service and the tools stay out.
include(GNUInstallDirs)
# The package holds only the client: making it needs the client built, not
# every test and tool (CI's armhf run builds a few suites only).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# Private libraries found through RUNPATH: they need no ldconfig, and in the
# multiarch folder CPack adds none to the maintainer scripts.
set(MURMELO_PRIVATE_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/murmelo)
set(packaging ${CMAKE_CURRENT_LIST_DIR})
set(staged ${CMAKE_BINARY_DIR}/packaging)
# The staged copies below are made while configuring: an edit reconfigures.
file(GLOB packagingSources ${packaging}/*)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packagingSources})

# Every shared library of src/ (one per layer) and the executable.
get_directory_property(clientTargets DIRECTORY ${PROJECT_SOURCE_DIR}/src BUILDSYSTEM_TARGETS)
set(clientLibraries "")
foreach(target ${clientTargets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
        list(APPEND clientLibraries ${target})
    endif()
endforeach()
# Installed, each finds the layers below it beside itself.
set_target_properties(${clientLibraries} PROPERTIES INSTALL_RPATH "\$ORIGIN")
set_target_properties(murmelo PROPERTIES INSTALL_RPATH "\$ORIGIN/../${MURMELO_PRIVATE_LIBDIR}")
install(TARGETS murmelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${clientLibraries} LIBRARY DESTINATION ${MURMELO_PRIVATE_LIBDIR} NAMELINK_SKIP)

# The TV's platform fixes this path; the package's copy is the user's to edit.
set(MURMELO_CONFIG_DIR /usr/local/bin/sns)
install(FILES ${PROJECT_SOURCE_DIR}/config/murmelo.ini DESTINATION ${MURMELO_CONFIG_DIR} RENAME config.ini)
file(WRITE ${staged}/conffiles "${MURMELO_CONFIG_DIR}/config.ini\n")

# Debian wants these compressed without a time stamp (gzip -n).
function(murmelo_gzip source target)
    execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set(MURMELO_PACKAGE_DATE "Sun, 13 Dec 2026 00:00:00 +0000")
set(MURMELO_MAINTAINER "Murmelo TV client developers <tv-client@murmelo.com>")
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)
murmelo_gzip(${staged}/changelog ${staged}/changelog.gz)
murmelo_gzip(${packaging}/murmelo.1 ${staged}/murmelo.1.gz)
install(FILES ${packaging}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${staged}/murmelo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Findings that hold on one processor only are overridden in that package only.
file(READ ${packaging}/lintian-overrides overrides)
if(EXISTS ${packaging}/lintian-overrides.${CMAKE_LIBRARY_ARCHITECTURE})
    file(READ ${packaging}/lintian-overrides.${CMAKE_LIBRARY_ARCHITECTURE} archOverrides)
    string(APPEND overrides "${archOverrides}")
endif()
file(WRITE ${staged}/lintian-overrides "${overrides}")
install(FILES ${staged}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME murmelo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME murmelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${MURMELO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TV client for the Murmelo microblogging service")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A full-screen client for the Murmelo microblogging service, made for a
 television and driven only by its remote control: the arrow keys, OK,
 Return and the four colour keys. It reads the home timeline, posts,
 replies, retweets and favourites tweets.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${MURMELO_PRIVATE_LIBDIR})
# Loaded at run time, so no linked library names them: the account database's
# driver, and the fonts the client asks for by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5sql5-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf, fonts-wqy-microhei, fonts-noto-color-emoji, fonts-symbola")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${staged}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(CMAKE_LIBRARY_ARCHITECTURE STREQUAL "arm-linux-gnueabihf")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
endif()
include(CPack)
