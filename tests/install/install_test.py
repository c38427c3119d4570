#!/usr/bin/python3
"""The installed program. Installs the build into a temporary prefix and checks:
- the layout: programs, installed data, menu entry, icons, AppStream file, man pages, unit;
- qiming-cli from the prefix scores 王浩然 with the installed data, which lands in the XDG data
  folder (never beside the installed program);
- an upgrade (new N81 and SC texts in the installed data.dll) refreshes the user's copy and keeps
  the favourites in mz;
- the desktop program from the prefix, offscreen, makes its data folder there on the first start
  (data.dll, setsoft.ini with the gateway address, the instance lock).
usage: install_test.py BUILD_DIR
"""
import os
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = sys.argv.pop(1)
EXPECTED_SCORE = "王浩然\t99\t【 99分】\t5,15,23,13,27\t5,5,3,7,3\t土土火\t吉\n"


def run(args, env=None, **kw):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=120, **kw)


class InstalledProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="qiming-install-")
        cls.prefix = os.path.join(cls.tmp, "prefix")
        result = run(["cmake", "--install", BUILD, "--prefix", cls.prefix])
        if result.returncode != 0:
            raise RuntimeError("cmake --install failed:\n" + result.stdout + result.stderr)
        # The program folder is read-only, as under /usr.
        for root, dirs, files in os.walk(cls.prefix):
            for name in dirs + files:
                path = os.path.join(root, name)
                mode = os.stat(path).st_mode
                os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))
        cls.bin = os.path.join(cls.prefix, "bin")
        cls.share = os.path.join(cls.prefix, "share", "qiming")

    @classmethod
    def tearDownClass(cls):
        for root, dirs, _ in os.walk(cls.tmp):
            for name in dirs:
                os.chmod(os.path.join(root, name), 0o755)
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def user_env(self, name):
        home = os.path.join(self.tmp, name)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "xdg"),
                   QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8")
        return env, os.path.join(home, "xdg", "qiming")

    def test_layout(self):
        expected = [
            "bin/qiming", "bin/qiming-cli", "bin/qiming-gateway", "lib/qiming/libqiming-http.so",
            "lib/qiming/libqiming-xlsx.so",
            "share/qiming/data.dll", "share/qiming/setsoft.ini",
            "share/applications/io.github.qiming.Qiming.desktop",
            "share/metainfo/io.github.qiming.Qiming.metainfo.xml",
            "share/icons/hicolor/scalable/apps/qiming.svg",
            "share/icons/hicolor/48x48/apps/qiming.png",
            "share/icons/hicolor/256x256/apps/qiming.png",
            "share/man/man1/qiming.1.gz", "share/man/man1/qiming-cli.1.gz",
            "share/man/man1/qiming-gateway.1.gz",
            "lib/systemd/user/qiming-gateway.service",
        ]
        missing = [p for p in expected if not os.path.isfile(os.path.join(self.prefix, p))]
        self.assertEqual(missing, [])
        # The installed data.dll is a fresh one: the build folder's favourites never ship.
        with sqlite3.connect(os.path.join(self.share, "data.dll")) as db:
            self.assertEqual(db.execute("select count(*) from N81").fetchone()[0], 81)
            self.assertEqual(db.execute("select count(*) from SC").fetchone()[0], 125)
            self.assertEqual(db.execute("select count(*) from mz").fetchone()[0], 0)
        with open(os.path.join(self.prefix, "lib/systemd/user/qiming-gateway.service")) as f:
            unit = f.read()
        self.assertRegex(unit, r"\nExecStart=/\S*/bin/qiming-gateway --db /\S*/share/qiming/poems.sqlite\n")

    def test_cli_scores_with_the_data_in_the_user_folder(self):
        env, data = self.user_env("cli")
        result = run([os.path.join(self.bin, "qiming-cli"), "score", "王浩然"], env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, EXPECTED_SCORE)
        self.assertTrue(os.path.isfile(os.path.join(data, "data.dll")))
        self.assertTrue(os.path.isfile(os.path.join(data, "setsoft.ini")))
        self.assertFalse(os.path.exists(os.path.join(self.bin, "data")))

    def test_upgrade_refreshes_texts_and_keeps_favourites(self):
        env, data = self.user_env("upgrade")
        cli = os.path.join(self.bin, "qiming-cli")
        self.assertEqual(run([cli, "score", "王浩然"], env=env).returncode, 0)
        user_db = os.path.join(data, "data.dll")
        with sqlite3.connect(user_db) as db:
            db.execute("insert into mz (name) values ('王浩然')")
        # The next version ships other texts for number 1 and for one three-talent key.
        installed = os.path.join(self.share, "data.dll")
        os.chmod(self.share, 0o755)
        os.chmod(installed, 0o644)
        with sqlite3.connect(installed) as db:
            old_n81 = db.execute("select hanyi from N81 where num = '1'").fetchone()[0]
            old_sc = db.execute("select explain from SC where rowid = 1").fetchone()[0]
        try:
            with sqlite3.connect(installed) as db:
                db.execute("update N81 set hanyi = 'upgraded' where num = '1'")
                db.execute("update SC set explain = 'upgraded' where rowid = 1")
            result = run([cli, "score", "王浩然"], env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            with sqlite3.connect(user_db) as db:
                self.assertEqual(db.execute("select hanyi from N81 where num = '1'").fetchone(),
                                 ("upgraded",))
                self.assertEqual(db.execute("select explain from SC where rowid = 1").fetchone(),
                                 ("upgraded",))
                self.assertEqual(db.execute("select name from mz").fetchall(), [("王浩然",)])
                self.assertEqual(db.execute("select count(*) from N81").fetchone()[0], 81)
        finally:
            with sqlite3.connect(installed) as db:
                db.execute("update N81 set hanyi = ? where num = '1'", (old_n81,))
                db.execute("update SC set explain = ? where rowid = 1", (old_sc,))
            os.chmod(installed, 0o444)
            os.chmod(self.share, 0o555)

    def test_desktop_program_makes_its_data_folder_on_first_start(self):
        program = os.path.join(self.bin, "qiming")
        if not os.path.exists(program):
            self.skipTest("built without the Qt layer")
        env, data = self.user_env("desktop")
        wanted = [os.path.join(data, n) for n in ("data.dll", "setsoft.ini", ".qiming.lock")]
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and process.poll() is None:
                if all(os.path.exists(p) for p in wanted):
                    break
                time.sleep(0.1)
            self.assertIsNone(process.poll(), "the program ended on its own")
        finally:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        missing = [p for p in wanted if not os.path.exists(p)]
        self.assertEqual(missing, [])
        with open(os.path.join(data, "setsoft.ini"), "rb") as f:
            settings = f.read().decode("gb18030")
        self.assertIn("[网络]", settings)
        self.assertIn("网关=http://127.0.0.1:18931", settings)
        self.assertFalse(os.path.exists(os.path.join(self.bin, "data")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
