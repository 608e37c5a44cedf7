"""The project file a script writes, for tests that check what reached it."""

import os
import tempfile

import Spanpy as S


def project_file(model):
    """The bytes of the project file of a project holding model."""
    project = S.KQ4Project("p")
    project.addModel(model)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "p.json")
        project.writeJsonAs(path)
        with open(path, "rb") as f:
            return f.read()
