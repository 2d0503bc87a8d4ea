# The typefaces are the system's. Each is found here and its path compiled into the engine; set a variable to use a
# file that lies elsewhere.
function(mirvo_font variable file package)
  find_file(${variable} ${file}
    PATHS /usr/share/fonts /usr/local/share/fonts $ENV{HOME}/.local/share/fonts
    PATH_SUFFIXES opentype/dosis truetype/wqy
    NO_DEFAULT_PATH)
  if(NOT ${variable})
    message(FATAL_ERROR "The font ${file} is missing: install ${package}, or set ${variable} to the file.")
  endif()
  set_property(SOURCE src/engine/text/fonts.cpp APPEND PROPERTY COMPILE_DEFINITIONS "${variable}=\"${${variable}}\"")
endfunction()

mirvo_font(MIRVO_FONT_EXTRA_BOLD Dosis-ExtraBold.otf fonts-dosis)
mirvo_font(MIRVO_FONT_BOLD Dosis-Bold.otf fonts-dosis)
mirvo_font(MIRVO_FONT_FALLBACK wqy-microhei.ttc fonts-wqy-microhei)
