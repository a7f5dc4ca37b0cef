# SPDX-License-Identifier: GPL-3.0-or-later
"""import tavon against tavon-batch: the same options give the same bits, tables and pixels."""
import io
import os
import re
import signal
import threading
import time

import matplotlib.image
import numpy as np
import pytest

import tavon
from conftest import read_table, same_numbers

# One experiment of each kind: the presets, a file, periodic ends, layers, every scheme and a
# start from stationary states.
EXPERIMENTS = {
    "oscillator": dict(potential="oscillator", steps=3000),
    "barrier": dict(potential="barrier", points=1000, strength=1.2, steps=2000),
    "periodic": dict(potential="barrier", boundary="periodic", steps=1500),
    "layers": dict(potential="barrier", points=2000, absorb=0.1, time=0.0006),
    "split operator": dict(potential="barrier", method="split-operator", steps=500),
    "crank-nicolson": dict(potential="oscillator", method="crank-nicolson", steps=300),
    "superposition": dict(potential="oscillator", initial="superposition:0:1,1:0.5i,3:-0.2",
                          steps=700),
}


@pytest.fixture(scope="module")
def potential_file(tmp_path_factory):
    path = tmp_path_factory.mktemp("files") / "double-well.txt"
    x = np.linspace(0.0, 1.0, 1200)
    path.write_text("\n".join(repr(v) for v in 2000.0 * (x - 0.3) ** 2 * (x - 0.7) ** 2))
    return path


def options_of(keywords):
    """tavon-batch's options for the module's keywords."""
    options = []
    for key, value in keywords.items():
        options += ["--" + key.replace("_", "-"), os.fspath(value) if hasattr(value, "__fspath__")
                    else repr(value) if isinstance(value, float) else str(value)]
    return options


def in_keywords(message):
    """tavon-batch's message with each option it names as the module's keyword."""
    return re.sub(r"(?<![^ (])--([a-z][a-z0-9-]*)", lambda m: m[1].replace("-", "_"), message)


def all_experiments(potential_file):
    cases = dict(EXPERIMENTS)
    cases["file"] = dict(potential="file", file=potential_file, time_step=1.5e-8, start=0.3,
                         steps=1000)
    return cases


@pytest.mark.parametrize("name", [*EXPERIMENTS, "file"])
def test_psi_after_a_run_is_tavon_batch_s_bit_for_bit(name, batch, potential_file):
    keywords = all_experiments(potential_file)[name]
    session = tavon.Session(tavon.Experiment(**keywords))
    session.run()
    state = read_table(batch(*options_of(keywords), "--csv", "-"))
    assert np.array_equal(session.psi.real, state["re"])
    assert np.array_equal(session.psi.imag, state["im"])
    assert np.array_equal(session.x, state["x"])
    assert np.array_equal(session.potential, state["potential"])
    assert session.psi.dtype == np.complex128


def test_runs_in_parts_end_where_one_run_ends(batch):
    keywords = dict(potential="barrier", points=2000, absorb=0.1, strength=1.2)
    session = tavon.Session(tavon.Experiment(**keywords))
    assert session.run(steps=1000) == 1000
    session.run(time=0.0004)
    at_time = read_table(batch(*options_of(keywords), "--time", "0.0004", "--csv", "-"))
    assert np.array_equal(session.psi.real, at_time["re"])
    before = session.step
    done = session.run(time="auto")
    series = read_table(batch(*options_of(keywords), "--time", "auto", "--series", "-",
                              "--every", "100000000"))
    assert session.step == series["step"][-1] and done == session.step - before


def test_series_and_observables_are_the_series_columns(batch):
    keywords = dict(potential="barrier", points=2000, strength=1.2, absorb=0.1, time="auto")
    session = tavon.Session(tavon.Experiment(**keywords))
    table = session.series(every=500, theory=True)
    expected = read_table(batch(*options_of(keywords), "--series", "-", "--every", "500",
                                "--theory"))
    same_numbers(table, expected)
    last = session.observables(theory=True)
    assert list(last) == list(expected)
    for name, column in expected.items():
        assert np.array_equal(last[name], column[-1], equal_nan=True), name
    # T + R + what is inside = 1 once the packet has left: T and R are final.
    assert 0.01 < last["T"] < 0.02 and abs(last["T"] - last["T_grid"]) < 1e-3


@pytest.mark.parametrize("view, parts, theory", [
    ("original", [], False),
    ("teaching", [], True),
    ("teaching", ["phase-colours", "momentum-panel", "log-density"], False),
])
def test_picture_is_tavon_batch_s_png(view, parts, theory, batch):
    keywords = dict(potential="barrier", points=2000, strength=1.2, absorb=0.1, steps=6000)
    session = tavon.Session(tavon.Experiment(**keywords))
    session.run()
    options = ["--png", "-", "--size", "480x300", "--view", view] + ["--" + p for p in parts]
    png = batch(*options_of(keywords), *options, *(["--theory"] if theory else []),
                binary=True)
    picture = dict(size=(480, 300), view=view, parts=parts, theory=theory, language="pl")
    assert session.picture(format="png", **picture) == png
    rgb = session.picture(**picture)
    decoded = np.round(matplotlib.image.imread(io.BytesIO(png))[:, :, :3] * 255).astype(np.uint8)
    assert rgb.shape == (300, 480, 3) and rgb.dtype == np.uint8
    assert np.array_equal(rgb, decoded)


def test_levels_states_theory_and_sweep_are_tavon_batch_s(batch):
    keywords = dict(potential="oscillator")
    experiment = tavon.Experiment(**keywords)
    same_numbers(tavon.levels(experiment, 5), read_table(batch("--potential", "oscillator",
                                                               "--levels", "5")))
    same_numbers(tavon.states(experiment, 3),
                 read_table(batch("--potential", "oscillator", "--states", "3", "-")))
    # The oscillator's levels are equally spaced: 2 sqrt(K) apart in the continuum's units.
    energies = tavon.levels(experiment, 4)["energy"]
    assert np.allclose(np.diff(energies), np.diff(energies)[0], rtol=2e-3)

    barrier = dict(potential="barrier", points=1000, absorb=0.1, steps=4000)
    theory = tavon.theory(tavon.Experiment(**barrier))
    series = read_table(batch(*options_of(barrier), "--series", "-", "--every", "4000",
                              "--theory"))
    assert theory == {"T_grid": series["T_grid"][0], "T_continuum": series["T_continuum"][0]}
    sweep = tavon.sweep(tavon.Experiment(**barrier), "strength", range=(0.4, 1.2, 0.4), jobs=2,
                        theory=True)
    same_numbers(sweep, read_table(batch(*options_of(barrier), "--sweep", "strength=0.4:1.2:0.4",
                                         "--theory", "--jobs", "1")))
    assert np.all(np.diff(sweep["T"]) < 0)  # a higher barrier passes less


@pytest.mark.parametrize("keywords", [
    dict(potential="barrier", points=5),
    dict(potential="barrier", strength=1e9),
    dict(potential="well"),
    dict(potential="barrier", method="euler"),
    dict(potential="oscillator", time="auto"),
    dict(potential="file", file="/no/such/file"),
])
def test_a_bad_value_raises_value_error_with_tavon_batch_s_message(keywords, batch):
    said = batch(*options_of(keywords), "--csv", "-", status=1 if "file" in keywords else 2)
    message = said.splitlines()[0].removeprefix("tavon-batch: ")
    with pytest.raises(ValueError) as error:
        tavon.Experiment(**keywords)
    # tavon-batch's message, its options named by the keywords that give them.
    assert str(error.value) == in_keywords(message)
    assert "--" not in str(error.value)


def test_keywords_outside_an_experiment_are_refused():
    with pytest.raises(TypeError, match="unexpected keyword argument 'csv'"):
        tavon.Experiment(potential="barrier", csv="out.csv")
    with pytest.raises(TypeError):
        tavon.Experiment(potential="barrier", points=True)
    with pytest.raises(ValueError, match="given twice|steps or time"):
        tavon.Session(tavon.Experiment(potential="barrier")).run(steps=1, time=0.1)


def test_a_long_run_lets_other_threads_run_and_stops_on_ctrl_c():
    session = tavon.Session(tavon.Experiment(potential="barrier", points=5000))
    ticks = []
    ticker = threading.Thread(target=lambda: [ticks.append(time.sleep(0.01)) for _ in range(20)])
    interrupt = threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT))
    ticker.start()
    interrupt.start()
    started = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        session.run(steps=100_000_000)
    ticker.join()
    assert time.monotonic() - started < 5.0
    assert len(ticks) == 20  # the GIL was free during the run
    assert 0 < session.step < 100_000_000
    # The state stays whole: the run goes on from it.
    before = session.step
    session.run(steps=10)
    assert session.step == before + 10 and np.all(np.isfinite(session.psi))


def test_threads_give_the_same_bits(batch, tmp_path):
    path = tmp_path / "wide.txt"
    x = np.arange(30000)
    path.write_text("\n".join(repr(v) for v in 0.3 * np.sin(0.002 * x)))
    keywords = dict(potential="file", file=path, time_step=1e-10, steps=45, boundary="periodic")
    states = []
    for threads in (1, 2, 3):
        session = tavon.Session(tavon.Experiment(**keywords), threads=threads)
        session.run()
        states.append(session.psi)
    state = read_table(batch(*options_of(keywords), "--threads", "2", "--csv", "-"))
    for psi in states:
        assert np.array_equal(psi.real, state["re"]) and np.array_equal(psi.imag, state["im"])
    with pytest.raises(ValueError, match="^threads must be"):
        tavon.Session(tavon.Experiment(potential="barrier"), threads=0)


def test_a_session_is_used_by_one_thread_at_a_time():
    # Two threads run one session at once: the second is refused with a clear error while the
    # first runs (never a deadlock), and the session serves either thread afterwards.
    session = tavon.Session(tavon.Experiment(potential="barrier", points=5000), threads=2)
    start = threading.Barrier(2)
    outcomes = []

    def run():
        start.wait()
        try:
            outcomes.append(session.run(steps=20_000))
        except RuntimeError as error:
            outcomes.append(str(error))

    threads = [threading.Thread(target=run) for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=60)
    assert not any(thread.is_alive() for thread in threads), "deadlocked"
    assert sorted(outcomes, key=str) == [20_000, "this Session is in use by another thread "
                                         "(a run releases the GIL); use a Session from one "
                                         "thread at a time, or one Session a thread"]
    assert session.run(steps=10) == 10 and session.step == 20_010


def test_a_sweep_runs_a_list_of_values_or_a_range(batch):
    # A list (or a numpy array) is the values, each as given; a range is range=(from, to, step).
    barrier = dict(potential="barrier", points=1000, absorb=0.1, steps=3000)
    experiment = tavon.Experiment(**barrier)
    listed = read_table(batch(*options_of(barrier), "--sweep", "strength=0.8,1,1.2,2"))
    for values in ([0.8, 1.0, 1.2, 2], (0.8, 1, 1.2, 2.0), np.array([0.8, 1.0, 1.2, 2.0])):
        same_numbers(tavon.sweep(experiment, "strength", values), listed)
    same_numbers(tavon.sweep(experiment, "strength", [1.2]),
                 read_table(batch(*options_of(barrier), "--sweep", "strength=1.2:1.2:1")))
    same_numbers(tavon.sweep(experiment, "strength", range=(0.4, 1.2, 0.4)),
                 read_table(batch(*options_of(barrier), "--sweep", "strength=0.4:1.2:0.4")))
    with pytest.raises(ValueError, match="one of them"):
        tavon.sweep(experiment, "strength", [1.0], range=(0.4, 1.2, 0.4))
    with pytest.raises(ValueError, match="range must be"):
        tavon.sweep(experiment, "strength", range=(0.4, 1.2))


def test_numpy_numbers_and_sizes_in_words_are_taken():
    # numpy's numbers stand for Python's; a picture's size may be written as tavon-batch's.
    plain = tavon.Session(tavon.Experiment(potential="barrier", points=1000, strength=1.2, steps=50))
    numpy = tavon.Session(tavon.Experiment(potential="barrier", points=np.int64(1000),
                                           strength=np.float64(1.2), steps=np.int32(50)))
    assert tavon.Experiment(potential="barrier", strength=np.float64(1.2)).steps == \
        tavon.Experiment(potential="barrier", strength=1.2).steps
    plain.run()
    numpy.run()
    assert np.array_equal(plain.psi, numpy.psi)
    assert np.array_equal(plain.picture(size="200x120"), plain.picture(size=(np.int64(200), 120)))
    with pytest.raises(ValueError, match="^size must be"):
        plain.picture(size="200 by 120")


def test_pictures_speak_the_notebook_s_language():
    # Under the C locale, whose notebook text is English, the pictures are English too; each
    # language can be asked for.
    session = tavon.Session(tavon.Experiment(potential="barrier", points=1000, steps=100))
    teaching = dict(size=(480, 300), view="teaching", format="png")
    english = session.picture(language="en", **teaching)
    polish = session.picture(language="pl", **teaching)
    assert english != polish
    assert session.picture(**teaching) == (polish if os.environ.get("LC_ALL", "").startswith("pl")
                                           else english)
    with pytest.raises(ValueError, match="language must be pl or en"):
        session.picture(language="de")


def test_a_run_warns_of_what_tavon_batch_warns_of_after_it(batch, tmp_path):
    # The oscillator holds its packet: with time='auto' the run stops at its cap.
    keywords = dict(potential="oscillator", absorb=0.05, time="auto")
    said = batch(*options_of(keywords), "--report", errors=True)
    expected = [line.removeprefix("tavon-batch: warning: ") for line in said.splitlines()
                if "stopped at its cap" in line]
    assert len(expected) == 1, said
    with pytest.warns(RuntimeWarning, match="coarse"):
        session = tavon.Session(tavon.Experiment(**keywords))
    with pytest.warns(RuntimeWarning) as caught:
        session.run()
    assert [str(w.message) for w in caught] == [in_keywords(expected[0])]
    # A file's time step above the leapfrog's bound: the wave function grows without end.
    path = tmp_path / "flat.txt"
    path.write_text("0\n" * 400)
    with pytest.warns(RuntimeWarning, match="above the stability bound"):
        diverging = tavon.Session(tavon.Experiment(potential="file", file=path, time_step=1e-4),
                                  threads=1)
    with pytest.warns(RuntimeWarning, match="the run has diverged"):
        diverging.run(steps=20000)
    with pytest.warns(RuntimeWarning, match="the run has diverged"):
        diverging.series(every=10000, steps=10)


def test_schema_gives_every_keyword_with_its_range():
    schema = tavon.schema()
    keywords = {field["key"].replace("-", "_") for field in schema["fields"] if field["option"]}
    assert {"potential", "energy", "time_step", "barrier_width", "initial"} <= keywords
    energy = next(field for field in schema["fields"] if field["key"] == "energy")
    assert energy["limits"] == {"lowest": 0.0, "highest": 100.0, "lowestExcluded": True}
    with pytest.raises(ValueError):
        tavon.Experiment(potential="barrier", energy=energy["limits"]["highest"] * 2)
    assert tavon.Experiment(potential="barrier", energy=energy["limits"]["highest"]).steps == 0
    for keyword in keywords:
        assert keyword in tavon.Experiment.__doc__
