#!/usr/bin/env python3
"""Writes a points journal and a dictation journal of realistic school data.

    scripts/erzeuge_journale.py ORDNER ZEILEN [--seed N]

ORDNER receives noten_export.csv and diktat_export.csv with ZEILEN rows in all
(three in five points rows), in the program's CSV dialect: ";" separator,
doubled quotes, CR LF, UTF-8. Classes have 30 names each, about 40 results per
student and school year; some names and topics hold umlauts, quotes and
semicolons, about one name in a hundred is written in a script beyond
Windows-1252 (Polish, Turkish, Czech, Greek, Cyrillic), and rows come in the
order a teacher would enter them.
"""

import argparse
import csv
import datetime
import os
import random

VORNAMEN = [
    "Anna", "Ben", "Clara", "David", "Emma", "Finn", "Greta", "Hannes", "Ida",
    "Jonas", "Käthe", "Lukas", "Mia", "Noah", "Ölgün", "Paul", "Rosa", "Sören",
    "Tilda", "Ümit", "Valentin", "Wiebke", "Xaver", "Yara", "Zoe", "Änne",
    "Jörg", "Björn", "Léa", "Mattis", 'Lisa "Lili"', "Ole",
]
NACHNAMEN = [
    "Müller", "Schmidt", "Schneider", "Fischer", "Weiß", "Meyer", "Wagner",
    "Becker", "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter",
    "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann", "Braun",
    "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Krause",
    "Meier; Jan", "Lehmann", "Köhler", "Groß",
]
# Names whose letters the report's standard fonts lack.
WEITERE_SCHRIFTEN = [
    "Łukasz Wiśniewski", "Şükrü Yılmaz", "Yusuf Ağaoğlu", "Jiří Dvořák",
    "Γιώργος Παπαδόπουλος", "Дмитрий Иванов", "Zoë Małecka", "Ayşe Çelik",
]
FAECHER = ["Mathe", "Deutsch", "Sachkunde", "Englisch", "Bruchrechnen; Teil 2",
           "Einmaleins", "Größen", "Geometrie", ""]
THEMEN = ["Herbst", "Die Straße", "Wörter mit ß", "Tiere im Wald",
          'Das "große" Fest', "Dehnungs-h; ie", ""]
ARTEN = ["Diktat", "Laufdiktat", "Abschreibdiktat", "Partnerdiktat", ""]
NOTEN = [
    ("1", "sehr gut (1)"), ("1-", "sehr gut (1-)"), ("2+", "gut (2+)"),
    ("2", "gut (2)"), ("2-", "gut (2-)"), ("3+", "befriedigend (3+)"),
    ("3", "befriedigend (3)"), ("3-", "befriedigend (3-)"),
    ("4+", "ausreichend (4+)"), ("4", "ausreichend (4)"),
    ("4-", "ausreichend (4-)"), ("5+", "mangelhaft (5+)"),
    ("5", "mangelhaft (5)"), ("5-", "mangelhaft (5-)"), ("6", "ungenügend (6)"),
]


def schreibe(pfad, kopf, zeilen):
    with open(pfad, "w", encoding="utf-8", newline="") as datei:
        schreiber = csv.writer(datei, delimiter=";", quotechar='"',
                               lineterminator="\r\n", quoting=csv.QUOTE_MINIMAL)
        schreiber.writerow(kopf)
        schreiber.writerows(zeilen)


def main():
    teil = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    teil.add_argument("ordner")
    teil.add_argument("zeilen", type=int)
    teil.add_argument("--seed", type=int, default=1)
    args = teil.parse_args()
    zufall = random.Random(args.seed)

    schueler = max(30, args.zeilen // 40 // 30 * 30)
    namen = []
    while len(namen) < schueler:
        name = f"{zufall.choice(VORNAMEN)} {zufall.choice(NACHNAMEN)}"
        if len(namen) % 97 == 5:
            name = name.lower()  # typed in lower case once in a while
        if len(namen) % 100 == 7:
            name = WEITERE_SCHRIFTEN[len(namen) // 100 % len(WEITERE_SCHRIFTEN)]
        namen.append(name)

    beginn = datetime.datetime(2024, 8, 26, 7, 45)
    schritt = 365 * 24 * 60 / max(1, args.zeilen)
    noten, diktate = [], []
    for i in range(args.zeilen):
        zeit = beginn + datetime.timedelta(minutes=int(i * schritt))
        datum = zeit.strftime("%d.%m.%Y %H:%M")
        name = zufall.choice(namen)
        note, beschreibung = zufall.choice(NOTEN)
        if i % 5 < 3:
            punkte = f"{zufall.randint(0, 100) / 2:.1f}"
            noten.append([datum, name, zufall.choice(FAECHER), punkte, note,
                          beschreibung])
        else:
            fehler = f"{zufall.randint(0, 40) / 2:g}"
            diktate.append([datum, name, zufall.choice(THEMEN),
                            zufall.choice(ARTEN), fehler, note, beschreibung])

    os.makedirs(args.ordner, exist_ok=True)
    schreibe(os.path.join(args.ordner, "noten_export.csv"),
             ["Datum", "Name", "Fach", "Punkte", "Note", "Beschreibung"], noten)
    schreibe(os.path.join(args.ordner, "diktat_export.csv"),
             ["Datum", "Name", "Thema", "Art", "Fehler", "Note", "Beschreibung"],
             diktate)


if __name__ == "__main__":
    main()
