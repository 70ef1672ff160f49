# The brand the program is built under: one folder (TESSARO_BRAND) holding
# everything a company changes. brand.txt's "key = value" lines become
# TESSARO_<KEY> variables (display_name -> TESSARO_DISPLAY_NAME); the
# generated desktop files, package, Windows resources and web page take their
# words from them. Whether the values are sound (a reverse-DNS id, web
# addresses, Windows-1252 names) the content check decides at build time, with
# the file and line; here only a missing or doubled key stops the configure.

set(TESSARO_BRAND_KEYS
  display_name generic_name comment keywords app_id vendor maintainer homepage
  copyright_holder copyright_year manifest_name package_summary
  welcome_screenshot_caption result_screenshot_caption)

set(TESSARO_BRAND_FILE ${TESSARO_BRAND}/brand.txt)
if(NOT EXISTS ${TESSARO_BRAND_FILE})
  message(FATAL_ERROR "TESSARO_BRAND is ${TESSARO_BRAND}, which holds no brand.txt: "
    "give the folder of a brand (a copy of ${PROJECT_SOURCE_DIR}/brand)")
endif()
# Edited brand texts take effect at the next build without a manual reconfigure.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${TESSARO_BRAND_FILE} ${TESSARO_BRAND}/description.txt ${TESSARO_BRAND}/changelog)

function(tessaro_xml_escape text output)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Reads FILE's "key = value" lines into <PREFIX>_<KEY> variables (names in
# capitals) of the caller. A key outside ALLOWED or given twice stops the
# configure naming the file and line, as does a missing one of REQUIRED.
function(tessaro_read_brand_names file prefix allowed required)
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(line_number 0)
  set(seen_keys "")
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([a-z_]+)[ \t]*=[ \t]*(.*)$")
      message(FATAL_ERROR "${file}:${line_number}: expected a line \"key = value\"")
    endif()
    set(key ${CMAKE_MATCH_1})
    set(value "${CMAKE_MATCH_2}")
    if(NOT key IN_LIST allowed)
      message(FATAL_ERROR "${file}:${line_number}: unknown key \"${key}\"; the keys are: ${allowed}")
    endif()
    if(key IN_LIST seen_keys)
      message(FATAL_ERROR "${file}:${line_number}: \"${key}\" is given twice; keep one")
    endif()
    list(APPEND seen_keys ${key})
    string(TOUPPER ${key} name)
    set(${prefix}_${name} "${value}" PARENT_SCOPE)
  endforeach()
  foreach(key IN LISTS required)
    if(NOT key IN_LIST seen_keys)
      message(FATAL_ERROR "${file}:${line_number}: \"${key}\" is missing; add a line \"${key} = ...\"")
    endif()
  endforeach()
  set(${prefix}_KEYS ${seen_keys} PARENT_SCOPE)
endfunction()

# brand.txt is UTF-8 for CMake's sake; names bound for Windows stay within
# Windows-1252, which the content check sees to.
tessaro_read_brand_names(${TESSARO_BRAND_FILE} TESSARO "${TESSARO_BRAND_KEYS}" "${TESSARO_BRAND_KEYS}")

# Each name as XML text, for the metainfo (TESSARO_VENDOR_XML ...).
foreach(key IN LISTS TESSARO_BRAND_KEYS)
  string(TOUPPER ${key} name)
  tessaro_xml_escape("${TESSARO_${name}}" TESSARO_${name}_XML)
endforeach()
set(keywords ${TESSARO_KEYWORDS_XML})
set(TESSARO_KEYWORDS_XML "")
foreach(keyword IN LISTS keywords)
  string(APPEND TESSARO_KEYWORDS_XML "    <keyword>${keyword}</keyword>\n")
endforeach()
string(REGEX REPLACE "\n$" "" TESSARO_KEYWORDS_XML "${TESSARO_KEYWORDS_XML}")

# description.txt: paragraphs split by empty lines; a paragraph of lines
# starting with "- " is a list. The package takes it as plain text, the
# metainfo as <p> and <ul>.
file(READ ${TESSARO_BRAND}/description.txt TESSARO_DESCRIPTION)
string(STRIP "${TESSARO_DESCRIPTION}" TESSARO_DESCRIPTION)
# Debian's form: list items indented, so that they are shown as written. The
# closing newline keeps CPack from stripping the indent off the last line.
string(REGEX REPLACE "(^|\n)- " "\\1 - " TESSARO_DESCRIPTION_DEBIAN "${TESSARO_DESCRIPTION}\n")

# A description's blocks as <PREFIX>_COUNT, <PREFIX>_<i>_KIND (p or ul) and
# <PREFIX>_<i>_TEXT (XML text; a list's items joined by the unit separator).
function(tessaro_description_blocks text prefix)
  tessaro_xml_escape("${text}" escaped)
  string(ASCII 31 separator)
  string(REGEX REPLACE "\n[ \t]*\n" "${separator}" paragraphs "${escaped}")
  string(REPLACE ";" "\\;" paragraphs "${paragraphs}")
  string(REPLACE "${separator}" ";" paragraphs "${paragraphs}")
  set(count 0)
  foreach(paragraph IN LISTS paragraphs)
    if(paragraph MATCHES "^- ")
      string(REGEX REPLACE "\n- " "${separator}" items "${paragraph}")
      string(REGEX REPLACE "^- " "" items "${items}")
      set(${prefix}_${count}_KIND ul PARENT_SCOPE)
      set(${prefix}_${count}_TEXT "${items}" PARENT_SCOPE)
    else()
      set(${prefix}_${count}_KIND p PARENT_SCOPE)
      set(${prefix}_${count}_TEXT "${paragraph}" PARENT_SCOPE)
    endif()
    math(EXPR count "${count} + 1")
  endforeach()
  set(${prefix}_COUNT ${count} PARENT_SCOPE)
endfunction()

# One <p> or <li> of the metainfo: LANGUAGE empty for the brand's own.
function(tessaro_description_element tag language text indent output)
  set(attribute "")
  if(language)
    set(attribute " xml:lang=\"${language}\"")
  endif()
  if(tag STREQUAL "p")
    string(REPLACE "\n" "\n${indent}  " text "${text}")
    set(${output} "${${output}}${indent}<p${attribute}>\n${indent}  ${text}\n${indent}</p>\n" PARENT_SCOPE)
  else()
    set(${output} "${${output}}${indent}<li${attribute}>${text}</li>\n" PARENT_SCOPE)
  endif()
endfunction()

tessaro_description_blocks("${TESSARO_DESCRIPTION}" description)

# The newest release as the changelog gives it: the metainfo names the same
# release, with its date and its first note.
file(STRINGS ${TESSARO_BRAND}/changelog changelog_lines ENCODING UTF-8)
set(TESSARO_RELEASE_NOTE "")
set(TESSARO_RELEASE_DATE "")
set(in_first_note FALSE)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^  \\* (.*)$" AND TESSARO_RELEASE_NOTE STREQUAL "")
    set(TESSARO_RELEASE_NOTE "${CMAKE_MATCH_1}")
    set(in_first_note TRUE)
  elseif(in_first_note AND line MATCHES "^    (.*)$")
    string(APPEND TESSARO_RELEASE_NOTE " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    if(month LESS 10)
      set(month 0${month})
    endif()
    set(TESSARO_RELEASE_DATE "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}")
    break()
  else()
    set(in_first_note FALSE)
  endif()
endforeach()
if(TESSARO_RELEASE_NOTE STREQUAL "" OR TESSARO_RELEASE_DATE STREQUAL "")
  message(FATAL_ERROR "${TESSARO_BRAND}/changelog: the newest entry needs a note (\"  * ...\") "
    "and a trailer line (\" -- Name <address>  Sat, 01 Jun 2024 12:00:00 +0000\")")
endif()
tessaro_xml_escape("${TESSARO_RELEASE_NOTE}" TESSARO_RELEASE_NOTE_XML)

# The program's text is Windows-1252 (its own reader, the Windows resources);
# brand.txt is UTF-8. A character with no Windows-1252 form is dropped here
# and refused by the content check, which names its line.
find_program(TESSARO_ICONV iconv REQUIRED)
function(tessaro_to_windows_1252 input output)
  execute_process(COMMAND ${TESSARO_ICONV} -c -f UTF-8 -t WINDOWS-1252 ${input}
    OUTPUT_FILE ${output} RESULT_VARIABLE ignored_for_the_content_check)
endfunction()

# The program takes its title (the taskbar's, the message boxes', the window
# class the desktop entry's StartupWMClass names) from the window definition;
# the packages and the version block take display_name. They must agree.
set(definition_file ${TESSARO_BRAND}/window/storageform.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition_file})
file(STRINGS ${definition_file} definition_lines ENCODING UTF-8)
# The window's caption is also the web page's title before the program sets it.
set(line_number 0)
set(section "")
set(title_line 0)
set(TESSARO_WINDOW_CAPTION "${TESSARO_GENERIC_NAME}")
foreach(line IN LISTS definition_lines)
  math(EXPR line_number "${line_number} + 1")
  if(line MATCHES "^\\[(.*)\\]")
    set(section "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[ \t]*(Title|Caption)[ \t]*=[ \t]*\"(.*)\"[ \t]*$")
    string(REPLACE "\"\"" "\"" text "${CMAKE_MATCH_2}")
    if(section STREQUAL "Application" AND CMAKE_MATCH_1 STREQUAL "Title")
      set(title_line ${line_number})
      set(definition_title "${text}")
    elseif(section STREQUAL "StorageForm" AND CMAKE_MATCH_1 STREQUAL "Caption")
      set(TESSARO_WINDOW_CAPTION "${text}")
    endif()
  endif()
endforeach()
tessaro_xml_escape("${TESSARO_WINDOW_CAPTION}" TESSARO_WINDOW_CAPTION_XML)
if(title_line AND NOT definition_title STREQUAL TESSARO_DISPLAY_NAME)
  message(FATAL_ERROR "${definition_file}:${title_line}: the application's Title is \"${definition_title}\", "
    "but display_name in ${TESSARO_BRAND_FILE} is \"${TESSARO_DISPLAY_NAME}\": "
    "give both the same name, which the taskbar, the launcher and the package show")
endif()

# The Windows resource script and its manifest, made in FOLDER for the
# processor ARCHITECTURE ("X86" or "amd64") from resources/windows/*.in: the
# brand's files and names, the strings saved in Windows-1252 as the version
# block stores them. The Windows builds compile it; the Linux build makes one
# for its packaging checks.
# The version as the version block's strings write it: 1.2.0 is "1.02".
if(PROJECT_VERSION_MINOR LESS 10)
  set(TESSARO_FILE_VERSION "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
  set(TESSARO_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()

function(tessaro_windows_resource_script folder architecture)
  set(TESSARO_MANIFEST_ARCHITECTURE ${architecture})
  set(TESSARO_BRAND_RC "${TESSARO_BRAND}")
  foreach(name DISPLAY_NAME VENDOR COPYRIGHT_YEAR COPYRIGHT_HOLDER)
    # A quotation mark inside a resource string is written twice.
    string(REPLACE "\"" "\"\"" TESSARO_${name}_RC "${TESSARO_${name}}")
  endforeach()
  # A string table per language of the brand, with its names, and its entry
  # in the Translation list.
  set(TESSARO_VERSION_STRINGS_L10N_RC "")
  set(TESSARO_VERSION_TRANSLATIONS_L10N_RC "")
  foreach(tag IN LISTS TESSARO_LANGUAGES)
    string(TOUPPER "${tag}" TAG)
    string(REPLACE "-" "_" TAG "${TAG}")
    set(display_name "${TESSARO_${TAG}_DISPLAY_NAME}")
    if(display_name STREQUAL "")
      set(display_name "${TESSARO_DISPLAY_NAME}")
    endif()
    string(REPLACE "\"" "\"\"" display_name "${display_name}")
    set(id ${TESSARO_${TAG}_WINDOWS_LANGUAGE})
    string(APPEND TESSARO_VERSION_STRINGS_L10N_RC
      "    BLOCK \"${id}04E4\"\n"
      "    BEGIN\n"
      "      VALUE \"CompanyName\", \"${TESSARO_VENDOR_RC}\"\n"
      "      VALUE \"FileDescription\", \"${display_name}\"\n"
      "      VALUE \"FileVersion\", \"${TESSARO_FILE_VERSION}\"\n"
      "      VALUE \"InternalName\", \"tessaro\"\n"
      "      VALUE \"LegalCopyright\", \"Copyright (C) ${TESSARO_COPYRIGHT_YEAR_RC} ${TESSARO_COPYRIGHT_HOLDER_RC}\"\n"
      "      VALUE \"OriginalFilename\", \"tessaro.exe\"\n"
      "      VALUE \"ProductName\", \"${display_name}\"\n"
      "      VALUE \"ProductVersion\", \"${TESSARO_FILE_VERSION}\"\n"
      "    END\n")
    string(APPEND TESSARO_VERSION_TRANSLATIONS_L10N_RC ", 0x${id}, 1252")
  endforeach()
  # Each language's content and window definition under its identifier, where
  # FindResourceEx finds them for the user's language.
  set(TESSARO_LANGUAGE_RESOURCES_RC "")
  foreach(tag IN LISTS TESSARO_LANGUAGES)
    string(TOUPPER "${tag}" TAG)
    string(REPLACE "-" "_" TAG "${TAG}")
    if(NOT TESSARO_LANGUAGE_${tag}_OPTIONS AND NOT TESSARO_LANGUAGE_${tag}_DEFINITION)
      continue()
    endif()
    string(APPEND TESSARO_LANGUAGE_RESOURCES_RC "\n// ${tag}\nLANGUAGE ${TESSARO_${TAG}_RESOURCE_LANGUAGE}\n")
    if(TESSARO_LANGUAGE_${tag}_OPTIONS)
      string(APPEND TESSARO_LANGUAGE_RESOURCES_RC "1 OPTIONS \"${TESSARO_LANGUAGE_${tag}_OPTIONS}\"\n")
    endif()
    if(TESSARO_LANGUAGE_${tag}_DEFINITION)
      string(APPEND TESSARO_LANGUAGE_RESOURCES_RC "TSTORAGEFORM RCDATA \"${TESSARO_LANGUAGE_${tag}_DEFINITION}\"\n")
    endif()
  endforeach()
  set(templates ${PROJECT_SOURCE_DIR}/resources/windows)
  configure_file(${templates}/tessaro.rc.in ${folder}/tessaro-utf8.rc @ONLY)
  tessaro_to_windows_1252(${folder}/tessaro-utf8.rc ${folder}/tessaro-1252.rc)
  configure_file(${folder}/tessaro-1252.rc ${folder}/tessaro.rc COPYONLY)
  # Windows reads the manifest as UTF-8, with CR LF line ends as Windows writes them.
  configure_file(${templates}/tessaro.manifest.in ${folder}/tessaro.manifest @ONLY NEWLINE_STYLE CRLF)
endfunction()
