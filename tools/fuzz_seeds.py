#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, made from the shipped content.

usage: tools/fuzz_seeds.py OUT_DIR   (writes OUT_DIR/<target>/<seed>)

Multi-file targets take a bundle: parts split by NUL, each "relative/path\\n" + bytes.
Maps are also written in every layer encoding (CSV, base64, base64 with zlib or gzip).
"""
import base64
import gzip
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
TEST_TILED = ROOT / "tests" / "data" / "tiled"


def bundle(parts):
    return b"\0".join(path.encode() + b"\n" + data for path, data in parts)


def encoded(cells, encoding):
    if encoding == "csv":
        return cells, {}
    raw = b"".join(struct.pack("<I", c) for c in cells)
    if encoding == "zlib":
        raw = zlib.compress(raw)
    elif encoding == "gzip":
        raw = gzip.compress(raw)
    extra = {"encoding": "base64"}
    if encoding != "base64":
        extra["compression"] = encoding
    return base64.b64encode(raw).decode(), extra


def reencode(map_text, encoding):
    """The map with its tile layers (and chunks) in `encoding`."""
    doc = json.loads(map_text)

    def visit(layers):
        for layer in layers:
            if layer.get("type") == "group":
                visit(layer.get("layers", []))
            if layer.get("type") != "tilelayer":
                continue
            for holder in layer.get("chunks", [layer]):
                if isinstance(holder.get("data"), list):
                    holder["data"], extra = encoded(holder["data"], encoding)
                    layer.pop("compression", None)
                    layer.update(extra)

    visit(doc.get("layers", []))
    return json.dumps(doc).encode()


def referenced(text, base):
    """Files a map or tileset names by "source", "template" or "image", under `base`."""
    found = []
    for key in ("source", "template"):
        for name in re.findall(r'"%s"\s*:\s*"([^"]+)"' % key, text):
            found.append(pathlib.Path(os.path.normpath(base / name)))
    return found


def map_bundle(map_file, content_root, encoding):
    text = map_file.read_text()
    parts = [(map_file.relative_to(content_root).as_posix(), reencode(text, encoding))]
    for dep in dict.fromkeys(referenced(text, map_file.parent)):
        if dep.is_file() and dep.suffix in (".tsj", ".tj"):
            parts.append((dep.relative_to(content_root).as_posix(), dep.read_bytes()))
    return bundle(parts)


def scene_bundle(scene_file):
    text = scene_file.read_text()
    parts = [(scene_file.relative_to(CONTENT).as_posix(), text.encode())]
    for name in dict.fromkeys(re.findall(r'"template"\s*:\s*"([^"]+)"', text)):
        tmpl = CONTENT / "templates" / (name + ".json")
        if tmpl.is_file():
            parts.append((tmpl.relative_to(CONTENT).as_posix(), tmpl.read_bytes()))
    return bundle(parts)


def main():
    out = pathlib.Path(sys.argv[1])
    seeds = {t: {} for t in ("tiled_map", "scene", "level_build", "build_list", "ad_settings",
                             "sprite_sidecar", "image", "replay")}
    levels = sorted((CONTENT / "levels").glob("level*.tmj"))
    # One level of each world, and the first: small maps make fast seeds.
    picked = [levels[i] for i in (0, 12, 24, 36, 48, 60) if i < len(levels)]
    for level in picked:
        for enc in ("csv", "base64", "zlib", "gzip"):
            seeds["tiled_map"][f"{level.stem}-{enc}"] = map_bundle(level, CONTENT, enc)
        seeds["level_build"][level.stem] = map_bundle(level, CONTENT, "csv")
    for name in ("small", "infinite"):
        source = TEST_TILED / f"{name}.tmj"
        if source.is_file():
            for enc in ("csv", "base64", "zlib", "gzip"):
                # Copied under a folder of its own, with its tileset and template beside it.
                text = source.read_text()
                parts = [(f"fuzz/{name}.tmj", reencode(text, enc))]
                for dep in ("tiles.tsj", "thing.tj"):
                    if (TEST_TILED / dep).is_file():
                        parts.append((f"fuzz/{dep}", (TEST_TILED / dep).read_bytes()))
                seeds["tiled_map"][f"test-{name}-{enc}"] = bundle(parts)
    features = TEST_TILED / "features.tmx"
    if features.is_file():
        seeds["tiled_map"]["test-features-tmx"] = bundle([("fuzz/features.tmx", features.read_bytes())])
    # The maps of every layer look (their pictures are painted by their test: a bundle
    # holds text only, so the image layers' sizes cannot be read and end those loads).
    for name in ("look", "chunks"):
        source = TEST_TILED / "look" / f"{name}.tmx"
        if source.is_file():
            seeds["tiled_map"][f"test-{name}-tmx"] = bundle([(f"fuzz/{name}.tmx", source.read_bytes())])
    # The XML forms of the picked levels, as Tiled saves them (where it is installed).
    if shutil.which("tiled"):
        with tempfile.TemporaryDirectory() as scratch:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=scratch,
                       XDG_RUNTIME_DIR=scratch)
            for level in picked:
                tmx = pathlib.Path(scratch) / (level.stem + ".tmx")
                done = subprocess.run(["tiled", "--export-map", "tmx", str(level), str(tmx)],
                                      env=env, capture_output=True)
                if done.returncode == 0 and tmx.is_file():
                    seeds["tiled_map"][f"{level.stem}-tmx"] = bundle(
                        [(f"levels/{tmx.name}", tmx.read_bytes())])
    for scene in sorted((CONTENT / "scenes").glob("*.json")):
        seeds["scene"][scene.stem] = scene_bundle(scene)
    level_scene = CONTENT / "scenes" / "level.json"
    if picked and level_scene.is_file():
        seeds["level_build"]["with-scene"] = bundle(
            [("scenes/level.json", level_scene.read_bytes()),
             (picked[0].relative_to(CONTENT).as_posix(), picked[0].read_bytes())])
    seeds["build_list"]["shipped"] = (CONTENT / "build.json").read_bytes()
    seeds["build_list"]["short"] = b'{"scenes": [{"scene": "scenes/main_menu.json"}]}'
    seeds["ad_settings"]["shipped"] = (CONTENT / "ads.json").read_bytes()
    for sidecar in sorted((CONTENT / "art").rglob("*.json"))[:24]:
        seeds["sprite_sidecar"][sidecar.stem] = sidecar.read_bytes()
    # The smallest pictures: a fuzzer mutates a small file faster.
    for png in sorted((CONTENT / "art").rglob("*.png"), key=lambda p: p.stat().st_size)[:8]:
        seeds["image"][png.stem] = png.read_bytes()
    # Recorded runs, and one as a player's best run keeps it (time, level files, path).
    replays = sorted((ROOT / "tests" / "replays").glob("level*.replay"))[:4]
    for replay in replays:
        seeds["replay"][replay.stem] = replay.read_bytes()
    if replays:
        seeds["replay"]["best-run"] = replays[0].read_bytes() + (
            b"time 31420\nfiles 00ff00ff12345678\npath\n3.000,2.000,0 3.125,2.004,1L 3.250,2.010,2\n")
    for target, files in seeds.items():
        folder = out / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (folder / name).write_bytes(data)
        print(f"{target}: {len(files)} seeds")


if __name__ == "__main__":
    main()
