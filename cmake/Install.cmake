# Install rules and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(LEXADRA_DATA ${PROJECT_SOURCE_DIR}/data)

# Debian wants manual pages and the package changelog compressed exactly this way.
function(lexadra_gzip vstup vystup)
    add_custom_command(OUTPUT ${vystup}
        COMMAND gzip -9n -c ${vstup} > ${vystup}
        DEPENDS ${vstup} VERBATIM)
endfunction()

set(LEXADRA_MAN_GZ ${PROJECT_BINARY_DIR}/man/lexadra-convert.1.gz)
if(TARGET lexadra)
    list(APPEND LEXADRA_MAN_GZ ${PROJECT_BINARY_DIR}/man/lexadra.1.gz)
endif()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
foreach(gz IN LISTS LEXADRA_MAN_GZ)
    get_filename_component(meno ${gz} NAME_WLE)
    lexadra_gzip(${LEXADRA_DATA}/man/${meno} ${gz})
endforeach()
lexadra_gzip(${LEXADRA_DATA}/debian/changelog.Debian ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_target(lexadra_docs ALL DEPENDS ${LEXADRA_MAN_GZ} ${PROJECT_BINARY_DIR}/changelog.Debian.gz)

install(TARGETS lexadra-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The precise mode's model downloader, beside the programs in the build folder too.
configure_file(${PROJECT_SOURCE_DIR}/scripts/precise-model ${PROJECT_BINARY_DIR}/lexadra-precise-model
    COPYONLY)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/precise-model DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME lexadra-precise-model)
install(FILES ${LEXADRA_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET lexadra)
    install(TARGETS lexadra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${LEXADRA_DATA}/lexadra.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${LEXADRA_DATA}/org.example.lexadra.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(velkost 16 32 48 64 128 256)
        install(FILES ${LEXADRA_DATA}/icons/lexadra-${velkost}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${velkost}x${velkost}/apps
            RENAME lexadra.png)
    endforeach()
    install(FILES ${LEXADRA_DATA}/icons/lexadra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The restoration models that model/build makes beside the programs. They are never
# committed, so a build without them must not quietly install a program that cannot
# restore: install stops and says how to make them, unless LEXADRA_BEZ_MODELOV=1 in
# the environment asks for an install without them.
install(CODE "
    foreach(jazyk sk cs)
        if(NOT EXISTS \"${PROJECT_BINARY_DIR}/\${jazyk}.model\")
            if(\"\$ENV{LEXADRA_BEZ_MODELOV}\" STREQUAL \"1\")
                message(WARNING \"Lexadra: installing without ${PROJECT_BINARY_DIR}/\${jazyk}.model\")
            else()
                message(FATAL_ERROR \"Lexadra: the language model ${PROJECT_BINARY_DIR}/\${jazyk}.model \"
                    \"is missing; build it with model/build (scripts/build does), or set \"
                    \"LEXADRA_BEZ_MODELOV=1 to install without restoring diacritics.\")
            endif()
        endif()
    endforeach()")
# A running restorer maps its model, and a model rewritten in place under it ends that
# program with SIGBUS. So each model is copied beside its place under a temporary name and
# renamed over the old one, which the running program keeps until it lets go. (install(FILES)
# would rewrite it in place; dpkg renames by itself.)
install(CODE "
    set(priecinok \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lexadra\")
    foreach(jazyk sk cs)
        set(zdroj \"${PROJECT_BINARY_DIR}/\${jazyk}.model\")
        if(EXISTS \"\${zdroj}\")
            set(ciel \"\${priecinok}/\${jazyk}.model\")
            set(docasny \"\${priecinok}/.\${jazyk}.model.lexadra-install\")
            message(STATUS \"Installing: \${ciel}\")
            file(MAKE_DIRECTORY \"\${priecinok}\")
            file(COPY_FILE \"\${zdroj}\" \"\${docasny}\")
            file(CHMOD \"\${docasny}\" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
            file(RENAME \"\${docasny}\" \"\${ciel}\")
            list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${ciel}\")
        endif()
    endforeach()")

# Only the package carries the Debian copyright and changelog files.
install(FILES ${LEXADRA_DATA}/debian/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexadra
    COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${LEXADRA_DATA}/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lexadra
    COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME lexadra)
set(CPACK_PACKAGE_VENDOR "Lexadra developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "Lexadra developers <lexadra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Slovak and Czech text converter: strips or marks diacritics")
# Read here rather than named by CPACK_PACKAGE_DESCRIPTION_FILE, which escapes quotes as XML.
file(READ ${LEXADRA_DATA}/debian/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};Lexadra;ALL;/" "${PROJECT_BINARY_DIR};Lexadra;debian;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (file dialogs, context menus) in the desktop's language; no library pulls it in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# lexadra-precise-model downloads the precise mode's model with curl.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "curl")
include(CPack)
