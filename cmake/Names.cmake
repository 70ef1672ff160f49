# The program's names as its packages and installers show them, in one place.
set(TESSARO_DISPLAY_NAME "Tessaro")
set(TESSARO_VENDOR "Tessaro Storage")
set(TESSARO_APP_ID com.example.Tessaro)
set(TESSARO_HOMEPAGE "https://www.example.com/tessaro/")
set(TESSARO_MAINTAINER "Tessaro Storage <tessaro@example.com>")
