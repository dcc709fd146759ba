#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the program.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libwxgtk3.2-dev libpugixml-dev
  # GTK's own print operation, where printing mends the toolkit's page ranges.
  libgtk-3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xfonts-base fonts-dejavu-core openbox x11-utils
  # Keys pressed through the X server in the typing tests; the cursor changes the
  # built-program tests watch to tell a run.
  libxtst-dev libxfixes-dev
  # Glyphs for every language's texts: Latin, Greek, Cyrillic, Arabic, Devanagari and Thai
  # from Noto, Han and Hangul from WenQuanYi Micro Hei.
  fonts-noto-core fonts-wqy-microhei libfontconfig-dev
  locales
  clang libclang-rt-dev clang-format
  python3 gettext
  # pdftotext reads back the PDF that printing through the print dialog to a file writes.
  poppler-utils
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, so the locale tests always run.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
fi
