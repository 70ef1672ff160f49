# The brand's other languages: a folder languages/TAG in the brand for each
# (de, de-AT, ...), beside the brand's own texts, which stay the fallback.
# Here the names people read in the launcher, the software centre and the
# Windows file properties: a language's brand.txt gives any of the keys below
# (a key it leaves out stays the brand's own), its description.txt the
# software centre's description, paragraph for paragraph. Sets
# TESSARO_LANGUAGES (the tags, sorted) and, for each tag as TAG (DE_AT for
# de-AT), TESSARO_<TAG>_<KEY>, TESSARO_<TAG>_WINDOWS_LANGUAGE (its Windows
# language identifier, four hex digits), TESSARO_<TAG>_RESOURCE_LANGUAGE (the
# "primary, sublanguage" its resources are stored under), TESSARO_<TAG>_POSIX
# (de_AT) and TESSARO_<TAG>_TAG (de-AT).

set(TESSARO_LANGUAGE_KEYS
  display_name generic_name comment keywords welcome_screenshot_caption result_screenshot_caption)

# Windows' primary language identifiers, and the sublanguages of the regions
# a tag may name; a language without a region takes the sublanguage 1, its
# main country's. Others are added here as a brand needs them.
set(windows_primary_en 09)
set(windows_primary_de 07)
set(windows_primary_fr 0C)
set(windows_primary_es 0A)
set(windows_primary_it 10)
set(windows_primary_nl 13)
set(windows_primary_pt 16)
set(windows_primary_pl 15)
set(windows_primary_da 06)
set(windows_primary_sv 1D)
set(windows_primary_fi 0B)
set(windows_primary_nb 14)
set(windows_sublanguage_de-AT 3)
set(windows_sublanguage_de-CH 2)
set(windows_sublanguage_en-GB 2)
set(windows_sublanguage_fr-BE 2)
set(windows_sublanguage_fr-CH 4)
set(windows_sublanguage_nl-BE 2)
set(windows_sublanguage_pt-PT 2)

function(tessaro_windows_language tag output resource_output)
  string(REGEX REPLACE "-.*" "" language "${tag}")
  if(NOT DEFINED windows_primary_${language})
    message(FATAL_ERROR "${TESSARO_BRAND}/languages/${tag}: no Windows language identifier is known for "
      "\"${language}\": add it to ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  endif()
  set(sublanguage 1)
  if(tag MATCHES "-")
    if(NOT DEFINED windows_sublanguage_${tag})
      message(FATAL_ERROR "${TESSARO_BRAND}/languages/${tag}: no Windows sublanguage is known for "
        "\"${tag}\": add it to ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
    endif()
    set(sublanguage ${windows_sublanguage_${tag}})
  endif()
  # Resources of a language without a region are stored under its neutral
  # sublanguage (0): FindResourceEx falls back to it from every region's id.
  set(resource_sublanguage 0)
  if(tag MATCHES "-")
    set(resource_sublanguage ${sublanguage})
  endif()
  math(EXPR primary "0x${windows_primary_${language}}")
  set(${resource_output} "${primary}, ${resource_sublanguage}" PARENT_SCOPE)
  math(EXPR id "(${sublanguage} << 10) | 0x${windows_primary_${language}}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" id "${id}")
  string(TOUPPER "${id}" id)
  string(LENGTH "${id}" length)
  while(length LESS 4)
    set(id "0${id}")
    string(LENGTH "${id}" length)
  endwhile()
  set(${output} ${id} PARENT_SCOPE)
endfunction()

# The languages the brand is translated to: a folder brand/languages/<tag>/ for
# each, named by its tag ("de", "de-AT"), holding content/options.txt (the whole
# text in that language) and window/storageform.txt (only the window's texts,
# merged into the base definition at build time), and the names above; what
# a language lacks, the base folder's English serves for. A brand without the
# folder is English only. TESSARO_LANGUAGES lists the tags; for each,
# TESSARO_LANGUAGE_<tag>_OPTIONS and TESSARO_LANGUAGE_<tag>_OVERLAY name its
# files, or are empty; TESSARO_LANGUAGE_<tag>_DEFINITION, where the build
# merges its window definition (resources/CMakeLists.txt), when it has an overlay.
file(GLOB language_files CONFIGURE_DEPENDS
  ${TESSARO_BRAND}/languages/*/content/options.txt ${TESSARO_BRAND}/languages/*/window/storageform.txt
  ${TESSARO_BRAND}/languages/*/brand.txt ${TESSARO_BRAND}/languages/*/description.txt)
set(TESSARO_LANGUAGES "")
foreach(file IN LISTS language_files)
  string(REGEX REPLACE "^.*/languages/([^/]*)/.*$" "\\1" tag "${file}")
  if(NOT tag MATCHES "^[a-z][a-z][a-z]?(-[A-Z][A-Z])?$")
    message(FATAL_ERROR "${TESSARO_BRAND}/languages/${tag}: \"${tag}\" is not a language tag: "
      "name the folder by the language in small letters, with a region in capitals if it is for one (de, de-AT)")
  endif()
  if(NOT tag IN_LIST TESSARO_LANGUAGES)
    list(APPEND TESSARO_LANGUAGES ${tag})
  endif()
endforeach()
list(SORT TESSARO_LANGUAGES)
foreach(tag IN LISTS TESSARO_LANGUAGES)
  set(folder ${TESSARO_BRAND}/languages/${tag})
  set(TESSARO_LANGUAGE_${tag}_OPTIONS "")
  set(TESSARO_LANGUAGE_${tag}_OVERLAY "")
  set(TESSARO_LANGUAGE_${tag}_DEFINITION "")
  if(EXISTS ${folder}/content/options.txt)
    set(TESSARO_LANGUAGE_${tag}_OPTIONS ${folder}/content/options.txt)
  endif()
  if(EXISTS ${folder}/window/storageform.txt)
    set(TESSARO_LANGUAGE_${tag}_OVERLAY ${folder}/window/storageform.txt)
    set(TESSARO_LANGUAGE_${tag}_DEFINITION ${PROJECT_BINARY_DIR}/resources/languages/${tag}/storageform.txt)
  endif()
endforeach()

# What the desktop entry, the metainfo and the version block add per language.
foreach(key IN LISTS TESSARO_LANGUAGE_KEYS)
  string(TOUPPER ${key} name)
  set(TESSARO_${name}_DESKTOP_L10N "")
  set(TESSARO_${name}_XML_L10N "")
endforeach()
set(TESSARO_KEYWORDS_XML_L10N "")

set(described_languages "")
set(desktop_keys_display_name Name)
set(desktop_keys_generic_name GenericName)
set(desktop_keys_comment Comment)
set(desktop_keys_keywords Keywords)

foreach(tag IN LISTS TESSARO_LANGUAGES)
  string(TOUPPER "${tag}" TAG)
  string(REPLACE "-" "_" TAG "${TAG}")
  string(REPLACE "-" "_" posix "${tag}")
  set(TESSARO_${TAG}_POSIX ${posix})
  set(TESSARO_${TAG}_TAG ${tag})
  tessaro_windows_language(${tag} TESSARO_${TAG}_WINDOWS_LANGUAGE TESSARO_${TAG}_RESOURCE_LANGUAGE)
  set(folder ${TESSARO_BRAND}/languages/${tag})

  # Names the language leaves out are the brand's own.
  foreach(key IN LISTS TESSARO_LANGUAGE_KEYS)
    string(TOUPPER ${key} name)
    set(TESSARO_${TAG}_${name} "")
  endforeach()
  if(EXISTS ${folder}/brand.txt)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/brand.txt)
    tessaro_read_brand_names(${folder}/brand.txt TESSARO_${TAG} "${TESSARO_LANGUAGE_KEYS}" "")
  endif()

  foreach(key IN LISTS TESSARO_LANGUAGE_KEYS)
    string(TOUPPER ${key} name)
    set(value "${TESSARO_${TAG}_${name}}")
    if(value STREQUAL "")
      continue()
    endif()
    if(DEFINED desktop_keys_${key})
      string(APPEND TESSARO_${name}_DESKTOP_L10N "\n${desktop_keys_${key}}[${posix}]=${value}")
    endif()
    tessaro_xml_escape("${value}" xml)
    if(key STREQUAL "keywords")
      foreach(keyword IN LISTS xml)
        if(keyword STREQUAL "")
          continue()
        endif()
        string(APPEND TESSARO_KEYWORDS_XML_L10N "\n    <keyword xml:lang=\"${tag}\">${keyword}</keyword>")
      endforeach()
    else()
      set(element name)
      if(key STREQUAL "comment")
        set(element summary)
      elseif(key MATCHES "screenshot_caption$")
        set(element caption)
      endif()
      set(indent "\n  ")
      if(element STREQUAL "caption")
        set(indent "\n      ")
      endif()
      string(APPEND TESSARO_${name}_XML_L10N "${indent}<${element} xml:lang=\"${tag}\">${xml}</${element}>")
    endif()
  endforeach()

  # The software centre's description, block for block beside the brand's own.
  if(EXISTS ${folder}/description.txt)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/description.txt)
    file(READ ${folder}/description.txt text)
    string(STRIP "${text}" text)
    tessaro_description_blocks("${text}" description_${TAG})
    if(NOT description_COUNT EQUAL description_${TAG}_COUNT)
      message(FATAL_ERROR "${folder}/description.txt has ${description_${TAG}_COUNT} paragraphs and lists, "
        "${TESSARO_BRAND}/description.txt ${description_COUNT}: translate it paragraph for paragraph")
    endif()
    math(EXPR last "${description_COUNT} - 1")
    foreach(i RANGE ${last})
      string(ASCII 31 separator)
      string(REPLACE "${separator}" ";" items "${description_${i}_TEXT}")
      string(REPLACE "${separator}" ";" translated "${description_${TAG}_${i}_TEXT}")
      list(LENGTH items count)
      list(LENGTH translated translated_count)
      if(NOT description_${i}_KIND STREQUAL description_${TAG}_${i}_KIND OR NOT count EQUAL translated_count)
        math(EXPR number "${i} + 1")
        message(FATAL_ERROR "${folder}/description.txt: its block ${number} is not made as the brand's own "
          "(a paragraph, or a list of as many \"- \" lines): translate it paragraph for paragraph")
      endif()
    endforeach()
    list(APPEND described_languages ${TAG})
  endif()

endforeach()

# The metainfo's description: each paragraph and list item of the brand's
# own, followed by its translations.
set(TESSARO_DESCRIPTION_XML "")
math(EXPR last "${description_COUNT} - 1")
foreach(i RANGE ${last})
  string(ASCII 31 separator)
  if(description_${i}_KIND STREQUAL "p")
    tessaro_description_element(p "" "${description_${i}_TEXT}" "    " TESSARO_DESCRIPTION_XML)
    foreach(TAG IN LISTS described_languages)
      tessaro_description_element(p "${TESSARO_${TAG}_TAG}" "${description_${TAG}_${i}_TEXT}" "    " TESSARO_DESCRIPTION_XML)
    endforeach()
  else()
    string(APPEND TESSARO_DESCRIPTION_XML "    <ul>\n")
    string(REPLACE "${separator}" ";" items "${description_${i}_TEXT}")
    list(LENGTH items count)
    math(EXPR last_item "${count} - 1")
    foreach(j RANGE ${last_item})
      list(GET items ${j} item)
      tessaro_description_element(li "" "${item}" "      " TESSARO_DESCRIPTION_XML)
      foreach(TAG IN LISTS described_languages)
        string(REPLACE "${separator}" ";" translated "${description_${TAG}_${i}_TEXT}")
        list(GET translated ${j} item)
        tessaro_description_element(li "${TESSARO_${TAG}_TAG}" "${item}" "      " TESSARO_DESCRIPTION_XML)
      endforeach()
    endforeach()
    string(APPEND TESSARO_DESCRIPTION_XML "    </ul>\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" TESSARO_DESCRIPTION_XML "${TESSARO_DESCRIPTION_XML}")

# A language's name for the program (its [Application] Title) must be the
# display_name of the language's brand.txt, or the base's where it has none,
# as the base's Title must be the base's display_name.
foreach(tag IN LISTS TESSARO_LANGUAGES)
  set(overlay ${TESSARO_LANGUAGE_${tag}_OVERLAY})
  if(NOT overlay)
    continue()
  endif()
  string(TOUPPER "${tag}" TAG)
  string(REPLACE "-" "_" TAG "${TAG}")
  set(names_file ${TESSARO_BRAND_FILE})
  set(display_name "${TESSARO_DISPLAY_NAME}")
  if(NOT TESSARO_${TAG}_DISPLAY_NAME STREQUAL "")
    set(names_file ${TESSARO_BRAND}/languages/${tag}/brand.txt)
    set(display_name "${TESSARO_${TAG}_DISPLAY_NAME}")
  endif()
  file(STRINGS ${overlay} overlay_lines ENCODING UTF-8)
  set(line_number 0)
  set(section "")
  foreach(line IN LISTS overlay_lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*\\[(.*)\\]")
      string(STRIP "${CMAKE_MATCH_1}" section)
    elseif(section STREQUAL "Application" AND line MATCHES "^[ \t]*Title[ \t]*=[ \t]*\"(.*)\"[ \t]*$")
      string(REPLACE "\"\"" "\"" text "${CMAKE_MATCH_1}")
      if(NOT text STREQUAL display_name)
        message(FATAL_ERROR "${overlay}:${line_number}: the application's Title is \"${text}\", but display_name "
          "in ${names_file} is \"${display_name}\": give both the same name")
      endif()
    endif()
  endforeach()
endforeach()
