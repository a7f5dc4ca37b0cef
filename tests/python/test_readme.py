# SPDX-License-Identifier: GPL-3.0-or-later
"""The README's Python example runs and prints what it says it prints."""
import contextlib
import io
import pathlib
import re

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def test_the_readme_example_prints_its_numbers():
    example = re.search(r"```python\n(.*?)```", README.read_text(encoding="utf-8"), re.S).group(1)
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(compile(example, "README.md", "exec"), {})
    said = re.search(r"print\(.*\)\s+# (.*)", example).group(1)
    assert printed.getvalue().strip() == said
