#!/usr/bin/env bash
# Makes (once) and checks the Python virtual environment under BUILD_DIR/pyenv that holds the
# independent tools the tests judge the virtual SDK's output with: the GenICam reference GenApi and
# its GenTL producer viky.cti (genicam), harvesters, Pillow, tifffile and numpy, at pinned versions.
# Prints nothing on success; the environment's python is BUILD_DIR/pyenv/bin/python.
#   python-env.sh BUILD_DIR
set -u
build=${1:?usage: python-env.sh BUILD_DIR}
env="$build/pyenv"
requirements=(genicam==1.6.0 harvesters==1.4.3 numpy==2.4.6 pillow==13.0.0 tifffile==2026.3.3)
stamp="$env/.requirements"
if [ -x "$env/bin/python" ] && [ "$(cat "$stamp" 2>/dev/null)" = "${requirements[*]}" ]; then exit 0; fi
rm -rf "$env"
python=/usr/bin/python3; [ -x "$python" ] || python=python3
"$python" -m venv "$env" || { echo "python-env: cannot make a virtual environment in $env"; exit 1; }
"$env/bin/pip" install -q --disable-pip-version-check "${requirements[@]}" \
    || { echo "python-env: pip install failed"; rm -rf "$env"; exit 1; }
printf '%s' "${requirements[*]}" >"$stamp"
