"""What importing Spanpy takes from the working folder: copies of the
libraries the module loads are put in a fresh folder, and a fresh
interpreter imports the module there. The loader must take none of them."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import Spanpy  # noqa: F401 -- the libraries to copy are those it loaded


def taken_from_working_folder():
    with open("/proc/self/maps") as maps:
        loaded = {line.split()[-1] for line in maps if ".so" in line and line.split()[-1].startswith("/")}
    with tempfile.TemporaryDirectory() as folder:
        for library in loaded:
            name = os.path.basename(library)
            if name.startswith(("libSpancore.so", "libstdc++.so", "libgcc_s.so")):
                shutil.copy(library, os.path.join(folder, name))
                # The loader looks a library up by its soname.
                soname = re.match(r".*?\.so\.\d+", name).group(0)
                if soname != name:
                    os.symlink(name, os.path.join(folder, soname))
        run = subprocess.run([sys.executable, "-c", "import Spanpy; print(open('/proc/self/maps').read())"],
                             cwd=folder, capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise AssertionError(run.stderr)
        return sorted({line.split()[-1] for line in run.stdout.splitlines() if folder in line})
