# The demo data generator writes a complete folder, twice over the same folder too,
# and refuses unknown options.
set(_gen "${BINARY_DIR}/tools/cortex_datagen")
if(NOT EXISTS "${_gen}")
  message(FATAL_ERROR "generator not built: ${_gen}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
set(_out "${WORK_DIR}/data")

foreach(_round 1 2)
  execute_process(COMMAND "${_gen}" "${_out}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _o ERROR_VARIABLE _e)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "round ${_round}: exited with ${_rc}\n${_o}${_e}")
  endif()
endforeach()

execute_process(COMMAND "${_gen}" --bogus RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _e)
if(NOT _rc EQUAL 2 OR NOT _e MATCHES "unknown option --bogus")
  message(FATAL_ERROR "--bogus exited with ${_rc}: ${_e}")
endif()

# The texts come from the PO files; a broken one stops the generator with its line.
file(COPY "${SOURCE_DIR}/po/" DESTINATION "${WORK_DIR}/po")
file(APPEND "${WORK_DIR}/po/ja.po" "\nmsgctxt \"game:1\"\nmsgid \"x\"\nmsgstr \"unclosed\n")
execute_process(COMMAND "${_gen}" --po "${WORK_DIR}/po" "${WORK_DIR}/bad" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _e)
if(NOT _rc EQUAL 1 OR NOT _e MATCHES "ja.po:[0-9]+: the string has no closing quote")
  message(FATAL_ERROR "a broken PO file gave ${_rc}: ${_e}")
endif()
file(WRITE "${WORK_DIR}/po/ja.po" "msgctxt \"level:3\"\nmsgid \"x\"\nmsgstr \"y\"\n")
execute_process(COMMAND "${_gen}" --po "${WORK_DIR}/po" "${WORK_DIR}/bad" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _e)
if(NOT _rc EQUAL 1 OR NOT _e MATCHES "ja.po:1: unknown context \"level:3\"")
  message(FATAL_ERROR "an unknown context gave ${_rc}: ${_e}")
endif()

function(expect_file path)
  if(NOT EXISTS "${_out}/${path}")
    message(FATAL_ERROR "missing ${path}")
  endif()
endfunction()

# String tables: three per language, each starting with its text count (little-endian).
set(_counts "gamestring:f1010000" "coachstring:69040000" "creditsstring:85000000")
foreach(_lang en fr sp de it jp)
  foreach(_entry IN LISTS _counts)
    string(REPLACE ":" ";" _pair "${_entry}")
    list(GET _pair 0 _name)
    list(GET _pair 1 _want)
    expect_file("text/${_name}_${_lang}.bin")
    file(READ "${_out}/text/${_name}_${_lang}.bin" _head LIMIT 4 HEX)
    if(NOT _head STREQUAL _want)
      message(FATAL_ERROR "text/${_name}_${_lang}.bin starts with ${_head}, expected ${_want}")
    endif()
  endforeach()
endforeach()
# A minigame title is its name: the generated tables hold it as UTF-8.
file(READ "${_out}/text/gamestring_en.bin" _en HEX)
string(HEX "Snow Gazer" _title)
if(NOT _en MATCHES "${_title}")
  message(FATAL_ERROR "the English game texts do not name Snow Gazer")
endif()

# Start-up scripts.
foreach(_s strict utility keycodes)
  expect_file("scripts/${_s}.lua")
endforeach()
file(READ "${_out}/scripts/keycodes.lua" _keys)
foreach(_k "KEY_SPACE = 32" "KEY_RETURN = 13" "KEY_KEY_A = 65" "KEY_LEFT = 37")
  if(NOT _keys MATCHES "${_k}\n")
    message(FATAL_ERROR "keycodes.lua lacks '${_k}'")
  endif()
endforeach()

# Tuning files: the 38 minigames, the placeholder and the script shell; lower-case
# names, 36 bytes of big-endian values.
file(GLOB _cfgs "${_out}/minigames/*/*_cfg.bin")
list(LENGTH _cfgs _n)
if(NOT _n EQUAL 40)
  message(FATAL_ERROR "${_n} tuning files, expected 40")
endif()
expect_file("minigames/minigamenotfound/minigamenotfound_cfg.bin")
expect_file("minigames/scriptshell/scriptshell_cfg.bin")
foreach(_cfg IN LISTS _cfgs)
  get_filename_component(_dir "${_cfg}" DIRECTORY)
  get_filename_component(_folder "${_dir}" NAME)
  get_filename_component(_file "${_cfg}" NAME)
  string(TOLOWER "${_folder}" _lower)
  if(NOT _file STREQUAL "${_lower}_cfg.bin" OR NOT _folder STREQUAL _lower)
    message(FATAL_ERROR "tuning file ${_folder}/${_file} is not named in lower case after its folder")
  endif()
  file(SIZE "${_cfg}" _size)
  if(NOT _size EQUAL 36)
    message(FATAL_ERROR "${_cfg} holds ${_size} bytes")
  endif()
endforeach()
expect_file("minigames/snowgazer/snowgazer_cfg.bin")
file(READ "${_out}/minigames/snowgazer/snowgazer_cfg.bin" _cfg HEX)
# cfg[0] = 10 and cfg[12] = 100 (offset 24), big-endian.
string(SUBSTRING "${_cfg}" 0 4 _v0)
string(SUBSTRING "${_cfg}" 48 4 _v12)
if(NOT _v0 STREQUAL "000a" OR NOT _v12 STREQUAL "0064")
  message(FATAL_ERROR "snowgazer tuning values ${_v0} ${_v12}")
endif()

# Fonts: every slot's sprite and image, the yellow image beside the white one.
foreach(_f font_arialnarrow_24 font_t font_s font_s_d2 font_no_bound font_num numeral
           font_white font_clock font_arialnarrow_18 font_enter_name font_rank
           font_planetestyle_19 jpfont)
  expect_file("2d/${_f}.bsprite")
  expect_file("2d/${_f}.png")
endforeach()
expect_file("2d/font01.bsprite")
expect_file("2d/font01_blue.png")
expect_file("2d/font_yellow.png")
file(READ "${_out}/2d/font_white.png" _png LIMIT 8 HEX)
if(NOT _png STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "font_white.png is no PNG")
endif()
expect_file("2d/touch.bsprite")
expect_file("menu/confirm.png")

# Sounds: every distinct file of the sound-id table, effects and voices as WAV, music as MPEG-4 audio.
file(GLOB_RECURSE _sounds "${_out}/snd/*")
list(LENGTH _sounds _n)
if(NOT _n EQUAL 148)
  message(FATAL_ERROR "${_n} sound files, expected 148")
endif()
expect_file("snd/sfx/sfx_15_seconds_ticking.wav")
expect_file("snd/vfx/misc/sfx_avatar_disappointment_m.wav")
expect_file("snd/music/m_title.m4a")
file(READ "${_out}/snd/sfx/sfx_correct.wav" _wav LIMIT 12 HEX)
file(READ "${_out}/snd/music/m_africa.m4a" _m4a OFFSET 4 LIMIT 4 HEX)
if(NOT _wav MATCHES "^52494646........57415645$" OR NOT _m4a STREQUAL "66747970")
  message(FATAL_ERROR "sound files are not WAV and MPEG-4 audio")
endif()

# Screen art: the language page's flags, the start-up logos, the answer and record
# badges, the bonus games' game-over sprite in its three colours, the title bars, the
# menu mask and the white line texture.
foreach(_f 2d/country.bsprite 2d/country.png 2d/logo_iphone.png 2d/logo_mac.png
           2d/multilanguage_inarow.bsprite 2d/multilanguage_inarow.png
           2d/new_record_blue.bsprite 2d/new_record_blue.png
           2d/new_record.bsprite 2d/new_record_yellow.png 2d/new_record_purple.png 2d/new_record_green.png
           2d/white.png menu/bgmask.png)
  expect_file("${_f}")
endforeach()
foreach(_c blue green purple pink orange autumn)
  expect_file("2d/title_${_c}.png")
endforeach()
# Frame counts (the header's fourth little-endian 32-bit word): a flag per language,
# 48 answer badges, a record badge per language, two captions per language with the
# game-over panel and button.
foreach(_entry "country:06000000" "multilanguage_inarow:30000000" "new_record_blue:06000000"
               "new_record:0e000000")
  string(REPLACE ":" ";" _pair "${_entry}")
  list(GET _pair 0 _name)
  list(GET _pair 1 _want)
  file(READ "${_out}/2d/${_name}.bsprite" _frames OFFSET 12 LIMIT 4 HEX)
  if(NOT _frames STREQUAL _want)
    message(FATAL_ERROR "2d/${_name}.bsprite holds frame count ${_frames}, expected ${_want}")
  endif()
endforeach()
