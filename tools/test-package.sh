#!/bin/sh
# Builds the Debian package, installs it as a user would (apt-get install ./kelvane_*.deb), checks the installed
# programs, the desktop entry, the C3D file type and the copyright file, and removes the package again, which
# then leaves nothing behind. Needs root; the other tests must have passed in build first. A Kelvane package
# already on the machine is the user's: the test then leaves it as it is and says so. Two runs on one machine
# take turns.
set -e
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "test-package: skipped, installing a package needs root" >&2
  exit 0
fi
lock=/run/lock
[ -d "$lock" ] || lock=/tmp
exec 9> "$lock/kelvane-test-package.lock"
flock 9
# The second letter of the status: n not installed, c only configuration files left, anything else files in place.
package_state() { dpkg-query -W -f='${db:Status-Abbrev}' kelvane 2>/dev/null | cut -c2; }
installed() { case "$(package_state)" in "" | n | c) return 1 ;; *) return 0 ;; esac; }
if installed; then
  echo "test-package: skipped, kelvane $(dpkg-query -W -f='${Version} (${db:Status-Abbrev})' kelvane) is installed" \
    "here; the test would replace and remove it. Remove it (apt-get remove kelvane) to run the test." >&2
  exit 0
fi
deb=$(tools/package.sh build | tail -n 1)
sample="$(pwd)/samples/walk_sample.c3d"
modules="$(pwd)/build/python"
scratch=$(mktemp -d)
# From here on any kelvane package is the one this test installs.
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kelvane >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
fail() { echo "test-package: $*" >&2; exit 1; }

# Nothing to run at install, and no postrm, which would keep a removed package in the "rc" state (the one script
# is the prerm that removes Python's byte code).
mkdir "$scratch/control"
dpkg-deb -e "$deb" "$scratch/control"
for script in preinst postinst postrm; do
  [ ! -e "$scratch/control/$script" ] || fail "the package has a $script script"
done

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
dpkg-query -W -f='${Version}\n' kelvane | grep -qx "$(build/cli/kelvane-cli --version | awk '{print $NF}')" ||
  fail "the package's version is not the program's"
dpkg-query -W -f='${Depends}\n' kelvane | grep -q libqt6widgets6 || fail "the Qt 6 libraries are not declared"

# The command line from /usr/bin gives the same bytes as the one just built.
[ "$(command -v kelvane-cli)" = /usr/bin/kelvane-cli ] || fail "kelvane-cli is not in /usr/bin"
(cd "$scratch" && kelvane-cli events "$sample") > "$scratch/installed.txt"
build/cli/kelvane-cli events "$sample" > "$scratch/built.txt"
cmp -s "$scratch/installed.txt" "$scratch/built.txt" || fail "the installed kelvane-cli reports differently"
# Its picture commands come from their module in /usr/lib/kelvane/plot.
(cd "$scratch" && kelvane-cli plot "$sample" LKneeAngles -o knee.png) || fail "the installed kelvane-cli plot failed"
head -c 4 "$scratch/knee.png" | grep -q PNG || fail "the installed kelvane-cli plot wrote no PNG"

# The Python module comes from Debian's place for packaged modules and reads like the one just built.
(cd "$scratch" && /usr/bin/python3 -c "import kelvane; print(kelvane.__file__); kelvane.open('$sample').measures().to_csv('installed.csv')") |
  grep -q '^/usr/lib/python3/dist-packages/kelvane/' || fail "the installed Python module is not Debian's"
(cd "$scratch" && PYTHONPATH="$modules" /usr/bin/python3 -c "import kelvane; kelvane.open('$sample').measures().to_csv('built.csv')")
cmp -s "$scratch/installed.csv" "$scratch/built.csv" || fail "the installed Python module reads differently"

# The window program lives beside its files and writes nothing there when it starts from /usr/bin.
[ "$(readlink -f /usr/bin/kelvane)" = /usr/lib/kelvane/kelvane ] || fail "/usr/bin/kelvane is no link to /usr/lib/kelvane"
before=$(find /usr/lib/kelvane -printf '%p %s %T@\n' | sort)
mkdir -p "$scratch/home/Desktop"
(cd "$scratch" && HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen \
  KELVANE_CLICK=cmdShowStrikeOffEvents KELVANE_QUIT_AFTER_LOAD=1 timeout 60 kelvane "$sample") ||
  fail "the installed window did not start and end by itself"
cmp -s "$scratch/home/Desktop/Kelvane_Output.txt" "$scratch/built.txt" || fail "the installed window reports differently"
[ "$(find /usr/lib/kelvane -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "the window wrote beside itself"

# Double-clicking a .c3d file (any letter case) in a file manager opens Kelvane.
[ "$(xdg-mime query default application/x-c3d)" = kelvane.desktop ] || fail "Kelvane does not open application/x-c3d"
grep -qx '[0-9]*:application/x-c3d:\*\.c3d' /usr/share/mime/globs2 || fail "no case-blind *.c3d glob"
desktop-file-validate /usr/share/applications/kelvane.desktop || fail "the desktop entry is not valid"
# A trial is known by its content too: C3D's second byte is 0x50 after a first byte below 32, whatever the file's
# name; other files keep their own types, a text whose second letter is P too.
cp "$sample" "$scratch/trial"
printf '\211PNG\r\n\032\n' > "$scratch/picture"
printf '%%PDF-1.4\n' > "$scratch/document"
printf 'APPLE walk, left side\n' > "$scratch/notes"
for pair in trial.c3d:application/x-c3d trial:application/x-c3d picture:image/png document:application/pdf \
  notes:text/plain; do
  name=${pair%%:*}
  [ -e "$scratch/$name" ] || cp "$sample" "$scratch/$name"
  type=$(xdg-mime query filetype "$scratch/$name")
  [ "$type" = "${pair#*:}" ] || fail "xdg-mime calls $name $type, not ${pair#*:}"
done
grep -q "Permission is hereby granted" /usr/share/doc/kelvane/copyright || fail "no licence in /usr/share/doc/kelvane/copyright"
# Minimal images keep dpkg from installing man pages: look for them in the package.
for page in kelvane kelvane-cli; do
  dpkg-deb -c "$deb" | grep -q " ./usr/share/man/man1/$page.1.gz$" || fail "no man page for $page"
done

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kelvane >/dev/null
[ ! -e /usr/bin/kelvane ] && [ ! -e /usr/lib/kelvane ] && [ ! -e /usr/lib/python3/dist-packages/kelvane ] ||
  fail "files are left after removing the package"
case "$(package_state)" in "" | n) ;; *) fail "the removed package stays as $(dpkg-query -W -f='${db:Status-Abbrev}' kelvane)" ;; esac
echo "test-package: $(basename "$deb") installs, works and removes cleanly"
