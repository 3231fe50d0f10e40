# ZELVIO_CACHE_DIR: the folder where the setup keeps what it builds or fetches
# once (the Wine prefix, MediaInfo.dll, the Windows ffmpeg.exe), as the scripts
# see it: $ZELVIO_CACHE, else $XDG_CACHE_HOME/zelvio, else ~/.cache/zelvio.
if(DEFINED ENV{ZELVIO_CACHE})
  set(ZELVIO_CACHE_DIR $ENV{ZELVIO_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(ZELVIO_CACHE_DIR $ENV{XDG_CACHE_HOME}/zelvio)
else()
  set(ZELVIO_CACHE_DIR $ENV{HOME}/.cache/zelvio)
endif()
