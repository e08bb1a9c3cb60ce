#!/usr/bin/env python3
"""Generates core/Zav.Units.StdConvsTable.inc, the table of the 25 standard
unit families and their 374 units in registration order.

Usage: gen_std_units.py <unit list document> [output file]

The descriptions, labels and the stored factors of the units that the unit
system uses are read from the unit list document; every other factor is the
usual definition of the unit, written below as an exact expression in the
family's common unit. The build never runs this script: the generated table
is committed.
"""
import math
import re
import sys

# Exact base definitions.
INCH = "0.0254"
FOOT = "0.3048"
YARD = "0.9144"
MILE = "1609.344"
LB_KG = "0.45359237"
GRAIN_KG = "64.79891e-6"
OZ_KG = "0.028349523125"
USGAL = "0.003785411784"
UKGAL = "0.00454609"
IN3 = "1.6387064e-05"
FT3 = "0.028316846592"
YD3 = "0.764554857984"
FT2 = "0.09290304"
GN = "9.80665"
LBF = f"({LB_KG} * {GN})"          # pound-force in N
SLUG = f"({LBF} / {FOOT})"          # slug in kg
POUNDAL = f"({LB_KG} * {FOOT})"     # poundal in N
MMHG = "133.322387415"
BTU = "1055.056"                    # the stored "British thermal unit"
BTU_IT = "1055.05585262"
BTU_TH = "(4.184 * 453.59237 / 1.8)"
CAL_IT = "4.1868"
CAL_TH = "4.184"
FTLBF = f"({LBF} * {FOOT})"
DEGF = "1.8"                        # per degree Fahrenheit = 1.8 per kelvin

FACTORS = {
    "Distance": {
        "Micromicrons": "1e-12", "Angstroms": "1e-10", "Millimicrons": "1e-9", "Microns": "1e-6",
        "Millimeters": "1e-3", "Centimeters": "1e-2", "Decimeters": "0.1", "Meters": "1.0",
        "Decameters": "10.0", "Hectometers": "100.0", "Kilometers": "1000.0", "Megameters": "1e6",
        "Gigameters": "1e9", "Inches": INCH, "Feet": FOOT, "Yards": YARD, "Miles": MILE,
        "Nautical miles": "1852.0", "Astronomical units": "1.49598e11", "Light years": "9460528404879358.0",
        "Parsecs": "30856802484953068.0", "Cubits": "0.4572", "Fathoms": "1.8288", "Furlongs": "201.168",
        "Hands": "0.1016", "Paces": "0.762", "Rods": "5.0292", "Chains": "20.1168", "Links": "0.201168",
        "Picas": f"{INCH} / 6.0", "Points": f"{INCH} / 72.0",
    },
    "Area": {
        "Square millimeters": "1e-6", "Square centimeters": "1e-4", "Square decimeters": "1e-2",
        "Square meters": "1.0", "Square decameters": "100.0", "Square hectometers": "1e4",
        "Square kilometers": "1e6", "Square inches": "0.00064516", "Square feet": FT2,
        "Square yards": "0.83612736", "Square miles": "2589988.110336", "Acres": "4046.8564224",
        "Centares": "1.0", "Ares": "100.0", "Hectares": "1e4", "Square rods": "25.29285264",
    },
    "Volume": {
        "Cubic millimeters": "1e-9", "Cubic centimeters": "1e-6", "Cubic decimeters": "1e-3",
        "Cubic meters": "1.0", "Cubic decameters": "1000.0", "Cubic hectometers": "1e6",
        "Cubic kilometers": "1e9", "Cubic inches": IN3, "Cubic feet": FT3, "Cubic yards": YD3,
        "Cubic miles": "4168181825.440579584", "Milliliters": "1e-6", "Centiliters": "1e-5",
        "Deciliters": "1e-4", "Liters": "1e-3", "Decaliters": "1e-2", "Hectoliters": "0.1",
        "Kiloliters": "1.0", "Acre-feet": "1233.48183754752", "Acre-inches": "102.79015312896",
        "Cords": f"128.0 * {FT3}", "Cord-feet": f"16.0 * {FT3}", "Decisteres": "0.1", "Steres": "1.0",
        "Decasteres": "10.0", "Fluid gallons": USGAL, "Fluid quarts": f"{USGAL} / 4.0",
        "Fluid pints": f"{USGAL} / 8.0", "Fluid cups": f"{USGAL} / 16.0", "Fluid gills": f"{USGAL} / 32.0",
        "Fluid ounces": f"{USGAL} / 128.0", "Fluid tablespoons": f"{USGAL} / 256.0",
        "Fluid teaspoons": f"{USGAL} / 768.0", "Dry gallons": "0.00440488377086",
        "Dry quarts": "0.00440488377086 / 4.0", "Dry pints": "0.00440488377086 / 8.0",
        "Dry pecks": "0.00440488377086 * 2.0", "Dry buckets": "0.00440488377086 * 4.0",
        "Dry bushels": "0.00440488377086 * 8.0", "UK gallons": UKGAL, "UK pottle": f"{UKGAL} / 2.0",
        "UK quarts": f"{UKGAL} / 4.0", "UK pints": f"{UKGAL} / 8.0", "UK gill": f"{UKGAL} / 32.0",
        "UK ounces": f"{UKGAL} / 160.0", "UK pecks": f"{UKGAL} * 2.0", "UK buckets": f"{UKGAL} * 4.0",
        "UK bushels": f"{UKGAL} * 8.0",
    },
    "Mass": {
        "Nanograms": "1e-9", "Micrograms": "1e-6", "Milligrams": "1e-3", "Centigrams": "1e-2",
        "Decigrams": "0.1", "Grams": "1.0", "Decagrams": "10.0", "Hectograms": "100.0",
        "Kilograms": "1000.0", "Tonnes": "1e6", "Drams": "453.59237 / 256.0", "Grains": "0.06479891",
        "Short tons": "907184.74", "Long tons": "1016046.9088", "Ounces": "28.349523125",
        "Pounds": "453.59237", "Stones": "14.0 * 453.59237",
    },
    "Temperature": {"degree Celsius": "1.0"},
    "Temperature difference": {
        "degree Celsius": "1.0", "Kelvin": "1.0", "degree Fahrenheit": "5.0 / 9.0",
        "degree Rankine": "5.0 / 9.0",
    },
    "Time": {
        "Milliseconds": "1.0 / 86400000.0", "Seconds": "1.0 / 86400.0", "Minutes": "1.0 / 1440.0",
        "Hours": "1.0 / 24.0", "Days": "1.0", "Weeks": "7.0", "Fortnights": "14.0", "Months": "30.4375",
        "Years": "365.25", "Decades": "3652.5", "Centuries": "36525.0", "Millennia": "365250.0",
        "DateTime": "1.0",
    },
    "Density": {
        "Kilogram per cubic meter": "1.0", "Kilogram per liter": "1000.0", "Gram per cubic meter": "1e-3",
        "Gram per liter": "1.0", "Gram per cubic centimeter": "1000.0", "Tonnes per cubic meter": "1000.0",
        "Grain per gallon US": f"{GRAIN_KG} / {USGAL}", "Ounce per cubic inch": f"{OZ_KG} / {IN3}",
        "Ounce per gallon UK": f"{OZ_KG} / {UKGAL}", "Ounce per gallon US": f"{OZ_KG} / {USGAL}",
        "Pound per cubic foot": f"{LB_KG} / {FT3}", "Pound per cubic inch": f"{LB_KG} / {IN3}",
        "Pound per cubic yard": f"{LB_KG} / {YD3}", "Pound per gallon UK": f"{LB_KG} / {UKGAL}",
        "Pound per gallon US": f"{LB_KG} / {USGAL}", "Slug per cubic foot": f"{SLUG} / {FT3}",
        "Long ton per cubic yard": f"1016.0469088 / {YD3}", "Short ton per cubic yard": f"907.18474 / {YD3}",
    },
    "Specific volume": {
        "Cubic meter per kilogram": "1.0", "Liter per kilogram": "1e-3", "Cubic meter per gram": "1000.0",
        "Liter per gram": "1.0", "Cubic centimeter per gram": "1e-3", "Cubic meter per tonnes": "1e-3",
        "Gallon US per grain": f"{USGAL} / {GRAIN_KG}", "Cubic inch per ounce": f"{IN3} / {OZ_KG}",
        "Gallon UK per ounce": f"{UKGAL} / {OZ_KG}", "Gallon US per ounce": f"{USGAL} / {OZ_KG}",
        "Cubic foot per pound": f"{FT3} / {LB_KG}", "Cubic inch per pound": f"{IN3} / {LB_KG}",
        "Cubic yard per pound": f"{YD3} / {LB_KG}", "Gallon UK per pound": f"{UKGAL} / {LB_KG}",
        "Gallon US per pound": f"{USGAL} / {LB_KG}", "Cubic foot per slug": f"{FT3} / {SLUG}",
        "Cubic yard per long ton": f"{YD3} / 1016.0469088", "Cubic yard per short ton": f"{YD3} / 907.18474",
    },
    "Pressure": {
        "Pascal": "1.0", "Kilopascal": "1000.0", "Bar": "100000.0", "Millibar": "100.0",
        "Atmosphere standard": "101325.0", "Atmosphere technical": "98066.5",
        "Millimeter of mercury": MMHG, "Millimeter of water": GN, "Centimeter of mercury": f"10.0 * {MMHG}",
        "Centimeter of water": f"10.0 * {GN}", "Dyne per square centimeter": "0.1",
        "Foot of mercury": f"304.8 * {MMHG}", "Foot of water": f"304.8 * {GN}",
        "Inch of mercury": f"25.4 * {MMHG}", "Inch of water": f"25.4 * {GN}",
        "Kilogram-force per square millimeter": f"1e6 * {GN}",
        "Kilogram-force per square centimeter": f"1e4 * {GN}", "Kilogram-force per square meter": GN,
        "Kip per square inch": f"1000.0 * {LBF} / 0.00064516", "Poundal per square foot": f"{POUNDAL} / {FT2}",
        "Pound-force per square foot": f"{LBF} / {FT2}", "Pound-force per square inch": f"{LBF} / 0.00064516",
        "Torr": "101325.0 / 760.0",
    },
    "Energy": {
        "Joule": "1.0", "Kilojoule": "1e3", "Megajoule": "1e6", "Gigajoule": "1e9", "Terajoule": "1e12",
        "Watt hour": "3600.0", "Watt second": "1.0", "Kilowatt hour": "3.6e6", "Megawatt hour": "3.6e9",
        "Gigawatt hour": "3.6e12", "Terawatt hour": "3.6e15", "British thermal unit": BTU,
        "Kilo British thermal unit": f"1000.0 * {BTU}", "British thermal unit IT": BTU_IT,
        "British thermal unit th": BTU_TH, "British thermal unit mean": "1055.87", "Calorie IT": CAL_IT,
        "Calorie th": CAL_TH, "Calorie mean": "4.19002", "Kilocalorie IT": "4186.8", "Kilocalorie th": "4184.0",
        "Kilocalorie mean": "4190.02", "Electronvolt": "1.602177e-19", "Erg": "1e-7",
        "Foot poundal": f"{POUNDAL} * {FOOT}", "Foot pound-force": FTLBF, "Quad": f"1e15 * {BTU_IT}",
        "Therm EC": "105506000.0", "Therm US": "105480400.0", "Ton of TNT": "4.189e9",
    },
    "Heat flow rate": {
        "Watt": "1.0", "Kilowatt": "1e3", "Megawatt": "1e6", "Gigawatt": "1e9", "Terawatt": "1e12",
        "British thermal unit per hour": "0.2930711", "Kilo British thermal unit per hour": "293.0711",
        "British thermal unit IT per hour": f"{BTU_IT} / 3600.0",
        "British thermal unit th per hour": f"{BTU_TH} / 3600.0",
        "British thermal unit per minute": "17.58426", "British thermal unit IT per minute": f"{BTU_IT} / 60.0",
        "British thermal unit th per minute": f"{BTU_TH} / 60.0", "British thermal unit per second": BTU,
        "British thermal unit IT per second": BTU_IT, "British thermal unit th per second": BTU_TH,
        "Calorie th per minute": f"{CAL_TH} / 60.0", "Calorie th per second": CAL_TH,
        "Kilocalorie th per minute": "4184.0 / 60.0", "Kilocalorie th per second": "4184.0",
        "Ton of refrigeration": "3516.853",
    },
    "Capacity flow": {
        "Watt per kelvin": "1.0", "Kilowatt per kelvin": "1e3", "Megawatt per kelvin": "1e6",
        "Gigawatt per kelvin": "1e9", "Terawatt per kelvin": "1e12",
        "British thermal unit per hour degree Fahrenheit": "0.52752800772",
        "Kilo British thermal unit per hour degree Fahrenheit": "1000.0 * 0.52752800772",
        "British thermal unit IT per hour degree Fahrenheit": f"{BTU_IT} * {DEGF} / 3600.0",
        "British thermal unit TH per hour degree Fahrenheit": f"{BTU_TH} * {DEGF} / 3600.0",
        "British thermal unit per minute degree Fahrenheit": f"{BTU} * {DEGF} / 60.0",
        "British thermal unit IT per minute degree Fahrenheit": f"{BTU_IT} * {DEGF} / 60.0",
        "British thermal unit TH per minute degree Fahrenheit": f"{BTU_TH} * {DEGF} / 60.0",
        "British thermal unit per second degree Fahrenheit": f"{BTU} * {DEGF}",
        "British thermal unit IT per second degree Fahrenheit": f"{BTU_IT} * {DEGF}",
        "British thermal unit TH per second degree Fahrenheit": f"{BTU_TH} * {DEGF}",
    },
    "Power": {
        "Watt": "1.0", "Kilowatt": "1e3", "Megawatt": "1e6", "Gigawatt": "1e9", "Terawatt": "1e12",
        "Erg per second": "1e-7", "Foot pound-force per hour": f"{FTLBF} / 3600.0",
        "Foot pound-force per minute": f"{FTLBF} / 60.0", "Foot pound-force per second": FTLBF,
        "Horsepower US": "745.6999", "Horsepower boiler": "9809.5", "Horsepower electric": "746.0",
        "Horsepower metric": "735.4988", "Horsepower UK": "745.7", "Horsepower water": "746.043",
    },
    "Specific heat capacity": {
        "Joule per kilogram kelvin": "1.0", "Kilojoule per kilogram kelvin": "1000.0",
        "British thermal unit per pound degree Fahrenheit": f"{BTU} * {DEGF} / {LB_KG}",
        "British thermal unit IT per pound degree Fahrenheit": "4186.8",
        "British thermal unit th per pound degree Fahrenheit": "4184.0",
        "British thermal unit per pound degree Rankine": f"{BTU} * {DEGF} / {LB_KG}",
        "British thermal unit IT per pound degree Rankine": "4186.8",
        "British thermal unit th per pound degree Rankine": "4184.0",
        "Calorie IT per gram degree Celsius": "4186.8", "Calorie th per gram degree Celsius": "4184.0",
        "Calorie IT per gram kelvin": "4186.8", "Calorie th per gram kelvin": "4184.0",
    },
    "Specific enthalpy": {
        "Joule per kilogram": "1.0", "Kilojoule per kilogram": "1000.0",
        "British thermal unit per pound": f"{BTU} / {LB_KG}", "British thermal unit IT per pound": "2326.0",
        "British thermal unit th per pound": f"{BTU_TH} / {LB_KG}", "Calorie IT per gram": "4186.8",
        "Calorie th per gram": "4184.0",
    },
    "Thermal conductivity": {
        "Watt per meter kelvin": "1.0", "Kilowatt per meter kelvin": "1000.0",
        "British thermal unit per hour foot degree Fahrenheit": f"{BTU} * {DEGF} / (3600.0 * {FOOT})",
        "British thermal unit foot per hour square foot degree Fahrenheit": f"{BTU} * {DEGF} / (3600.0 * {FOOT})",
        "British thermal unit IT foot per hour square foot degree Fahrenheit": f"{BTU_IT} * {DEGF} / (3600.0 * {FOOT})",
        "British thermal unit th foot per hour square foot degree Fahrenheit": f"{BTU_TH} * {DEGF} / (3600.0 * {FOOT})",
        "British thermal unit inch per hour square foot degree Fahrenheit": f"{BTU} * {DEGF} * {INCH} / (3600.0 * {FT2})",
        "British thermal unit IT inch per hour square foot degree Fahrenheit": f"{BTU_IT} * {DEGF} * {INCH} / (3600.0 * {FT2})",
        "British thermal unit th inch per hour square foot degree Fahrenheit": f"{BTU_TH} * {DEGF} * {INCH} / (3600.0 * {FT2})",
        "British thermal unit inch per second square foot degree Fahrenheit": f"{BTU} * {DEGF} * {INCH} / {FT2}",
        "British thermal unit IT inch per second square foot degree Fahrenheit": f"{BTU_IT} * {DEGF} * {INCH} / {FT2}",
        "British thermal unit th inch per second square foot degree Fahrenheit": f"{BTU_TH} * {DEGF} * {INCH} / {FT2}",
        "Calorie th per centimeter second degree Celsius": "418.4",
    },
    "Viscosity, dynamic": {
        "Pascal second": "1.0", "Centipoise": "1e-3", "Poise": "0.1",
        "Poundal second per square foot": f"{POUNDAL} / {FT2}",
        "Pound-force second per square foot": f"{LBF} / {FT2}",
        "Pound-force second per square inch": f"{LBF} / 0.00064516",
        "Pound per foot hour": f"{LB_KG} / ({FOOT} * 3600.0)", "Pound per foot second": f"{LB_KG} / {FOOT}",
        "Slug per foot second": f"{SLUG} / {FOOT}",
    },
    "Viscosity, kinematic": {
        "Meter squared per second": "1.0", "Centistokes": "1e-6", "Stokes": "1e-4",
        "Square foot per second": FT2, "Square foot per hour": f"{FT2} / 3600.0",
    },
    "Heat transfer coefficient": {
        "Watt per square meter kelvin": "1.0", "Kilowatt per square meter kelvin": "1000.0",
        "British thermal unit per hour square foot degree Fahrenheit": f"{BTU} * {DEGF} / (3600.0 * {FT2})",
        "British thermal unit IT per hour square foot degree Fahrenheit": f"{BTU_IT} * {DEGF} / (3600.0 * {FT2})",
        "British thermal unit th per hour square foot degree Fahrenheit": f"{BTU_TH} * {DEGF} / (3600.0 * {FT2})",
        "British thermal unit per second square foot degree Fahrenheit": f"{BTU} * {DEGF} / {FT2}",
        "British thermal unit IT per second square foot degree Fahrenheit": f"{BTU_IT} * {DEGF} / {FT2}",
        "British thermal unit th per second square foot degree Fahrenheit": f"{BTU_TH} * {DEGF} / {FT2}",
    },
    "Mass flow": {
        "Gram per second": "1e-3", "Kilogram per second": "1.0", "Kilogram per hour": "1.0 / 3600.0",
        "Pound per hour": "0.0001259979", "Pound per minute": "0.007559873", "Pound per second": "0.4535924",
        "Short ton per hour": "907.18474 / 3600.0",
    },
    "Volume flow": {
        "Cubic meter per second": "1.0", "Cubic meter per hour": "1.0 / 3600.0",
        "Cubic decameter per hour": "1000.0 / 3600.0", "Liter per second": "1e-3",
        "Liter per hour": "1e-3 / 3600.0", "Cubic foot per hour": f"{FT3} / 3600.0",
        "Cubic foot per minute": "0.0004719474", "Cubic foot per second": "0.02831685",
        "Cubic inch per minute": "2.731177e-07", "Cubic yard per minute": f"{YD3} / 60.0",
        "Gallon US per day": f"{USGAL} / 86400.0", "Gallon US per minute": "6.30902e-05",
    },
    "Velocity": {
        "Meter per second": "1.0", "Kilometer per second": "1000.0", "Kilometer per hour": "1000.0 / 3600.0",
        "Foot per hour": f"{FOOT} / 3600.0", "Foot per minute": f"{FOOT} / 60.0", "Foot per second": FOOT,
        "Inch per second": INCH, "Knot": "1852.0 / 3600.0", "Mile per hour": f"{MILE} / 3600.0",
        "Mile per minute": f"{MILE} / 60.0", "Mile per second": MILE,
    },
    "Rotational speed": {
        "Radian per second": "1.0", "Revolution per second": "2.0 * PI",
        "Revolution per minute": "2.0 * PI / 60.0",
    },
}
# "Specific entropy" repeats "Specific heat capacity".
FACTORS["Specific entropy"] = dict(FACTORS["Specific heat capacity"])

# Units converted by a function pair: (family, description) -> (to common, from common).
PROCS = {
    ("Temperature", "Kelvin"): ("KelvinToCelsius", "CelsiusToKelvin"),
    ("Temperature", "degree Fahrenheit"): ("FahrenheitToCelsius", "CelsiusToFahrenheit"),
    ("Temperature", "degree Rankine"): ("RankineToCelsius", "CelsiusToRankine"),
    ("Temperature", "Reaumur"): ("ReaumurToCelsius", "CelsiusToReaumur"),
    ("Time", "Julian date"): ("JulianDateToDateTimeValue", "DateTimeValueToJulianDate"),
    ("Time", "Modified julian date"): ("ModifiedJulianDateToDateTimeValue", "DateTimeValueToModifiedJulianDate"),
}

# Prefix of the id variables of each family's units.
PREFIX = {
    "Distance": "du", "Area": "au", "Volume": "vu", "Mass": "mu", "Temperature": "tu",
    "Temperature difference": "tdu", "Time": "tiu", "Density": "dnu", "Specific volume": "svu",
    "Pressure": "pu", "Energy": "eu", "Heat flow rate": "hfu", "Capacity flow": "cfu", "Power": "pwu",
    "Specific heat capacity": "shcu", "Specific entropy": "seu", "Specific enthalpy": "sehu",
    "Thermal conductivity": "tcu", "Viscosity, dynamic": "vdu", "Viscosity, kinematic": "vku",
    "Heat transfer coefficient": "htcu", "Mass flow": "mfu", "Volume flow": "vfu", "Velocity": "veu",
    "Rotational speed": "rsu",
}


def camel(text):
    words = re.split(r"[^0-9A-Za-z]+", text)
    return "".join(w[:1].upper() + w[1:] for w in words if w)


def cstr(text):
    out = []
    for ch in text:
        if ch in '"\\':
            out.append("\\" + ch)
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def evaluate(expr):
    return float(eval(expr, {"PI": math.pi}))


def main():
    src = open(sys.argv[1], encoding="utf-8").read().replace("\u2212", "-")
    out_path = sys.argv[2] if len(sys.argv) > 2 else "core/Zav.Units.StdConvsTable.inc"
    # The section of the document titled "Standard unit families and units",
    # up to the next top-level heading.
    start = src.index(": Standard unit families and units\n")
    start = src.rindex("\n# ", 0, start) + 1
    end = src.index("\n# ", start + 1)
    part = src[start:end]

    families = re.findall(r"^\| (\d+) \| \"([^\"]+)\" \| (\d+) to (\d+) \| (\d+) \| \"([^\"]+)\" \|$", part, re.M)
    assert len(families) == 25, len(families)
    unit_lines = re.findall(r"^- Family (\d+), from id (\d+): (.*)$", part, re.M)
    assert len(unit_lines) == 25
    stored = {}
    for m in re.finditer(r"^\| (\d+) \| \"([^\"]+)\" \| \"([^\"]+)\" \| \"([^\"]+)\" \| ([^|]+) \|$", part, re.M):
        uid, fam, desc, label, factor = m.groups()
        stored[int(uid)] = (fam, desc, label, factor.strip())
    assert len(stored) == 68, len(stored)

    rows = []
    next_id = 1
    names = set()
    for (fid, fdesc, first, last, count, common), (lfid, lfirst, text) in zip(families, unit_lines):
        assert fid == lfid and first == lfirst
        assert int(first) == next_id
        units = re.findall(r"\"([^\"]+)\" \"([^\"]+)\"", text)
        assert len(units) == int(count), (fdesc, len(units))
        fvar = "cb" + camel(fdesc)
        rows.append(("F", fvar, fdesc))
        for desc, label in units:
            uid = next_id
            next_id += 1
            var = PREFIX[fdesc] + camel(desc)
            assert var not in names, var
            names.add(var)
            key = (fdesc, desc)
            if key in PROCS:
                if uid in stored:
                    assert stored[uid][3] == "conversion pair (above)", uid
                rows.append(("P", var, desc, label, PROCS[key], uid))
                continue
            expr = FACTORS[fdesc][desc]
            value = evaluate(expr)
            if uid in stored:
                sfam, sdesc, slabel, sfactor = stored[uid]
                assert (sfam, sdesc, slabel) == (fdesc, desc, label), (uid, stored[uid])
                # The stored double wins; it must agree with the definition.
                svalue = float(sfactor)
                assert abs(svalue - value) <= 1e-6 * abs(value), (uid, svalue, value)
                value = svalue
                expr = "stored value"
            assert value != 0.0
            rows.append(("U", var, desc, label, value, expr, uid))
        assert next_id - 1 == int(last), (fdesc, next_id)
        common_unit = [r for r in rows if r[0] in "UP" and r[2] == common and r[0] == "U"]
        assert common_unit and common_unit[-1][4] == 1.0, fdesc
    assert next_id - 1 == 374

    lines = [
        "// Generated by scripts/gen/gen_std_units.py; do not edit by hand.",
        "// The 25 standard unit families and their 374 units in registration",
        "// order. The order is a stored format: unit ids are written to the",
        "// settings file.",
        "//",
        "// ZAV_STD_FAMILY(variable, description)",
        "// ZAV_STD_UNIT(variable, description, label, factor)   factor in common units",
        "// ZAV_STD_UNIT_PROCS(variable, description, label, to common, from common)",
    ]
    for row in rows:
        if row[0] == "F":
            lines.append(f"ZAV_STD_FAMILY({row[1]}, {cstr(row[2])})")
        elif row[0] == "U":
            _, var, desc, label, value, expr, uid = row
            lines.append(f"ZAV_STD_UNIT({var}, {cstr(desc)}, {cstr(label)}, {value!r})  // {uid}: {expr}")
        else:
            _, var, desc, label, (to, frm), uid = row
            lines.append(f"ZAV_STD_UNIT_PROCS({var}, {cstr(desc)}, {cstr(label)}, {to}, {frm})  // {uid}")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
