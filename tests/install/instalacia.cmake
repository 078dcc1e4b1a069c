# cmake -DBUILD=<build folder> -DKOREN=<scratch folder> -DGUI=<ON|OFF> -P instalacia.cmake
file(REMOVE_RECURSE ${KOREN})
set(ocakavane usr/bin/lexadra-convert usr/bin/lexadra-precise-model
    usr/share/man/man1/lexadra-convert.1.gz)

# Without the language models, install refuses and names them, unless asked not to.
set(bez_modelov "")
if(EXISTS ${BUILD}/sk.model AND EXISTS ${BUILD}/cs.model)
    list(APPEND ocakavane usr/share/lexadra/sk.model usr/share/lexadra/cs.model)
else()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${KOREN} --unset=LEXADRA_BEZ_MODELOV
            ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
        OUTPUT_QUIET ERROR_VARIABLE chyba RESULT_VARIABLE rc)
    # CMake wraps the message at a width, so a long build path moves the line breaks.
    if(rc EQUAL 0 OR NOT chyba MATCHES "sk\\.model[ \n]+is[ \n]+missing")
        message(FATAL_ERROR "install without the models: ${rc}\n${chyba}")
    endif()
    file(REMOVE_RECURSE ${KOREN})
    set(bez_modelov LEXADRA_BEZ_MODELOV=1)
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${KOREN} ${bez_modelov}
        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
    OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

# A model is replaced by a rename, never rewritten in place: a program that maps the old
# file keeps it whole. A hard link stands for such a program's hold on the old file.
if(NOT bez_modelov)
    set(model ${KOREN}/usr/share/lexadra/sk.model)
    file(WRITE ${model} "stary model")
    file(REMOVE ${KOREN}-stary.model)
    file(CREATE_LINK ${model} ${KOREN}-stary.model)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${KOREN}
            ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
        OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
    file(READ ${KOREN}-stary.model stary LIMIT 11)
    file(REMOVE ${KOREN}-stary.model)
    file(SHA256 ${model} novy)
    file(SHA256 ${BUILD}/sk.model zostaveny)
    if(NOT rc EQUAL 0 OR NOT stary STREQUAL "stary model" OR NOT novy STREQUAL zostaveny)
        message(FATAL_ERROR "a second install must rename the new model over the old one: "
            "${rc}; the old file was rewritten in place")
    endif()
endif()

if(GUI)
    list(APPEND ocakavane
        usr/bin/lexadra
        usr/share/applications/lexadra.desktop
        usr/share/man/man1/lexadra.1.gz
        usr/share/metainfo/org.example.lexadra.metainfo.xml
        usr/share/icons/hicolor/scalable/apps/lexadra.svg)
    foreach(velkost 16 32 48 64 128 256)
        list(APPEND ocakavane usr/share/icons/hicolor/${velkost}x${velkost}/apps/lexadra.png)
    endforeach()
endif()
file(GLOB_RECURSE najdene RELATIVE ${KOREN} ${KOREN}/*)
list(SORT ocakavane)
list(SORT najdene)
if(NOT najdene STREQUAL ocakavane)
    string(REPLACE ";" "\n  " o "${ocakavane}")
    string(REPLACE ";" "\n  " n "${najdene}")
    message(FATAL_ERROR "installed files differ.\nexpected:\n  ${o}\ninstalled:\n  ${n}")
endif()

if(GUI)
    # Each picture must have the size of its folder, or the desktop scales a wrong one.
    foreach(velkost 16 32 48 64 128 256)
        file(READ ${KOREN}/usr/share/icons/hicolor/${velkost}x${velkost}/apps/lexadra.png ihdr
            OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING "${ihdr}" 0 8 sirka)
        string(SUBSTRING "${ihdr}" 8 8 vyska)
        math(EXPR sirka "0x${sirka}")
        math(EXPR vyska "0x${vyska}")
        if(NOT sirka EQUAL velkost OR NOT vyska EQUAL velkost)
            message(FATAL_ERROR "icon ${velkost}x${velkost} is ${sirka}x${vyska}")
        endif()
    endforeach()

    execute_process(COMMAND desktop-file-validate ${KOREN}/usr/share/applications/lexadra.desktop
        RESULT_VARIABLE rc OUTPUT_VARIABLE vystup ERROR_VARIABLE vystup)
    if(NOT rc EQUAL 0 OR NOT vystup STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate: ${rc}\n${vystup}")
    endif()
    execute_process(COMMAND appstreamcli validate-tree --no-net --pedantic ${KOREN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE vystup ERROR_VARIABLE vystup)
    if(NOT rc EQUAL 0 OR vystup MATCHES "[EWIP]: ")
        message(FATAL_ERROR "appstreamcli validate-tree: ${rc}\n${vystup}")
    endif()
endif()
