#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when they are missing.
# As root it runs apt-get itself; otherwise it prints the command to run.
set -u
# The virtual SDK's encoders and GenApi (libturbojpeg, libpng, libtiff, zlib, zstd, FFmpeg, Aravis),
# and the independent tools the tests judge its output with (ffprobe, a Python virtual environment).
packages=(cmake ninja-build g++ openjdk-17-jdk-headless libgtest-dev googletest junit5 pkg-config
          libpng-dev libjpeg-dev libturbojpeg0-dev libtiff-dev zlib1g-dev libzstd-dev
          libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg libaravis-dev libusb-1.0-0-dev
          python3 python3-venv)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
        || { echo "apt-get install failed"; exit 1; }
else
    echo "missing packages; run as root:  apt-get install -y ${missing[*]}"
    exit 1
fi
