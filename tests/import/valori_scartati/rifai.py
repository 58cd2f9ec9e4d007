#!/usr/bin/python3
# Remakes the xls files beside this script: piano.xls, a plan whose dates are
# number cells shown as dates, two of them serials that name no calendar day
# (-1, before 1900-01-01, and 2958466, past 9999-12-31), and a negative
# duration; mac.xls, one date in the 1904 date system; secoli.xls, a plan
# whose dates span more than 200 years, one of them in year 0 (both texts:
# no serial names a day before 1900).
#   ./rifai.py      (needs Debian's python3-xlwt; not part of the test run)
# The file is committed; the tests read it as a spreadsheet program wrote it.
import os
import xlwt

data = xlwt.easyxf(num_format_str="DD/MM/YYYY")
libro = xlwt.Workbook()
foglio = libro.add_sheet("Piano")
for colonna, titolo in enumerate(["ID", "Nome", "Durata", "Inizio", "Fine"]):
    foglio.write(0, colonna, titolo)
righe = [
    (1, "Scavo", "-3 g", -1, 45719),          # start before the first serial
    (2, "Getto", 5, 45719, 2958466),          # finish past 9999-12-31
    (3, "Posa", -0.5, 45719.25, 45726.3333),  # an hour in each date
]
for r, (uid, nome, durata, inizio, fine) in enumerate(righe, start=1):
    foglio.write(r, 0, uid)
    foglio.write(r, 1, nome)
    foglio.write(r, 2, durata)
    foglio.write(r, 3, inizio, data)
    foglio.write(r, 4, fine, data)
qui = os.path.dirname(os.path.abspath(__file__))
libro.save(os.path.join(qui, "piano.xls"))

mac = xlwt.Workbook()
mac.dates_1904 = True
# 2024-03-04 counted from 1904-01-01.
mac.add_sheet("Piano").write(0, 0, 43893, data)
mac.save(os.path.join(qui, "mac.xls"))

secoli = xlwt.Workbook()
foglio = secoli.add_sheet("Piano")
for colonna, titolo in enumerate(["ID", "Nome", "Inizio", "Fine"]):
    foglio.write(0, colonna, titolo)
for r, (nome, inizio, fine) in enumerate([("Scavo", "0000-01-01", 45719), ("Getto", "04/03/1800", 45726)], start=1):
    foglio.write(r, 0, r)
    foglio.write(r, 1, nome)
    foglio.write(r, 2, inizio)
    foglio.write(r, 3, fine, data)
secoli.save(os.path.join(qui, "secoli.xls"))
