#!/usr/bin/env bash
# Writes a SANE configuration into the given folder that loads SANE's virtual devices only
# ("test" and "pnm"), never a scanner attached to this machine.
set -euo pipefail
config=$1
mkdir -p "$config"
printf 'test\npnm\n' > "$config/dll.conf"
cat > "$config/test.conf" <<'CONF'
number_of_devices 2
mode Gray
depth 8
hand-scanner false
three-pass false
three-pass-order RGB
resolution_min 1.0
resolution_max 1200.0
resolution_quant 1.0
resolution 50.0
test-picture "Solid black"
invert-endianess false
read-limit false
read-limit-size 1
read-delay false
read-delay-duration 1000
read-status-code "Default"
fuzzy-parameters false
ppl-loss 0
non-blocking false
select-fd false
enable-test-options false
geometry_min 0.0
geometry_max 200.0
geometry_quant 1.0
tl_x 0.0
tl_y 0.0
br_x 80.0
br_y 100.0
CONF
