# Installing the programs (cmake --install, DESTDIR) and the Debian package (cpack, the package
# target). The module libraries are the programs' private libraries: they go to their own folder
# outside the linker's search path and are found through the run path. The listing layouts, the
# schema and the translations are built into the module libraries, so wherever the programs run
# from, the build folder or an installation, they carry their resources with them.
#
#   quorvel_install_units()     after quorvel_finish_modules(): install every module and program
#   quorvel_package_tests()     after enable_testing(): the installation and package tests

include(GNUInstallDirs)

set(QUORVEL_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
# Private libraries under the architecture's library folder, as Debian keeps them: not in a
# folder ldconfig searches, so installing the package runs no ldconfig.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(QUORVEL_PRIVATE_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/quorvel-office)
else()
    set(QUORVEL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/quorvel-office)
endif()
set(QUORVEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel-office)
set(QUORVEL_ICON_SIZES 16 24 32 48 64 128 256)

function(quorvel_install_units)
    file(RELATIVE_PATH libs_from_bin /${CMAKE_INSTALL_BINDIR} /${QUORVEL_PRIVATE_LIBDIR})
    get_property(units GLOBAL PROPERTY QUORVEL_UNITS)
    foreach(unit IN LISTS units)
        get_property(kind GLOBAL PROPERTY QUORVEL_KIND_${unit})
        get_property(target GLOBAL PROPERTY QUORVEL_TARGET_${unit})
        if(kind STREQUAL "Module")
            # A module's own dependencies lie beside it.
            set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
            install(TARGETS ${target} LIBRARY DESTINATION ${QUORVEL_PRIVATE_LIBDIR})
        else()
            set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${libs_from_bin}")
            target_compile_definitions(${target} PRIVATE QUORVEL_VERSION="${PROJECT_VERSION}")
            install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        endif()
    endforeach()
endfunction()

# The desktop program's window icon is the one the menu entry shows.
target_sources(quorvel-office PRIVATE ${QUORVEL_PACKAGING_DIR}/icons/icons.qrc)

install(FILES ${QUORVEL_PACKAGING_DIR}/quorvel-office.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUORVEL_PACKAGING_DIR}/icons/quorvel-office.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS QUORVEL_ICON_SIZES)
    install(FILES ${QUORVEL_PACKAGING_DIR}/icons/quorvel-office-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME quorvel-office.png)
endforeach()
install(FILES ${QUORVEL_PACKAGING_DIR}/quorvel-office-cli.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quorvel-office-cli)

# The manual pages and the changelog carry the version; installed compressed, as Debian keeps
# them, with the machine-readable copyright file beside the changelog.
set(compressed_files)
foreach(document IN ITEMS quorvel-office.1 quorvel-office-cli.1 changelog)
    set(configured ${CMAKE_BINARY_DIR}/packaging/${document})
    configure_file(${QUORVEL_PACKAGING_DIR}/${document} ${configured} @ONLY)
    add_custom_command(OUTPUT ${configured}.gz
        COMMAND gzip -9nkf ${configured}
        DEPENDS ${configured}
        COMMENT "Compressing ${document}"
        VERBATIM)
    list(APPEND compressed_files ${configured}.gz)
endforeach()
add_custom_target(quorvel_documents ALL DEPENDS ${compressed_files})
install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvel-office.1.gz
    ${CMAKE_BINARY_DIR}/packaging/quorvel-office-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${QUORVEL_PACKAGING_DIR}/copyright
    DESTINATION ${QUORVEL_DOC_DIR})

# The .deb depends on the libraries the binaries link, as dpkg-shlibdeps finds them, and on the
# runtime packages of packaging/debian-packages, which nothing links.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${QUORVEL_PACKAGING_DIR}/debian-packages)
file(STRINGS ${QUORVEL_PACKAGING_DIR}/debian-packages runtime_packages REGEX "^runtime[ \t]")
list(TRANSFORM runtime_packages REPLACE "^runtime[ \t]+([^ \t]+).*" "\\1")
list(JOIN runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-office)
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(CPACK_PACKAGE_CONTACT "Quorvel POS Office developers <pos-office@quorvel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "head-office program of a retail point-of-sale chain")
set(CPACK_PACKAGE_DESCRIPTION [[
Staff maintain the master data the chain's terminals sell from: stock items
and prices, stores, terminals, tenders, taxes, suppliers, classifications,
promotions, vouchers, users and rights. The data lives in SQLite or on a
PostgreSQL server shared by many workstations.

The package holds the desktop program and quorvel-office-cli, which sets up a
store and runs the imports, exports and listings as scheduled jobs.]])
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Packaged files belong to root, as lintian expects, whoever builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

function(quorvel_package_tests)
    set(tests ${CMAKE_SOURCE_DIR}/tests/packaging)
    add_test(NAME package_install
        COMMAND bash ${tests}/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
    add_test(NAME package_deb
        COMMAND bash ${tests}/deb_test.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR})
    add_test(NAME cli_documentation
        COMMAND bash ${tests}/cli_documentation_test.sh $<TARGET_FILE:quorvel-office-cli>
            ${QUORVEL_PACKAGING_DIR}/quorvel-office-cli.1
            ${QUORVEL_PACKAGING_DIR}/quorvel-office-cli.bash-completion)
    set_tests_properties(package_install package_deb PROPERTIES TIMEOUT 600)
endfunction()
