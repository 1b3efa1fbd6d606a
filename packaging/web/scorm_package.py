# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs the page for learning platforms as a SCORM package: the folder's files at the ZIP's
root with imsmanifest.xml beside them, which lists every file and names index.html as the
one shareable content object's launch. The mastery score is the run's own pass mark, which
the run's module gives (run.js's passPercent, in Node.js). The bytes are the same whenever the
files are, as zip_site.py writes them.

    scorm_package.py FOLDER STANDARD VERSION ZIP EPOCH NODE RUN_JS RUN_WASM
    STANDARD: 1.2 or 2004 (4th edition)"""

import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import quoteattr

import zip_site

TITLE = "Solvendo"
ITEM = "Linear equations in one variable"

# The namespaces and schemas of each standard's manifest, and what its item says of passing.
STANDARDS = {
    "1.2": {
        "namespaces": {
            "": "http://www.imsproject.org/xsd/imscp_rootv1p1p2",
            "adlcp": "http://www.adlnet.org/xsd/adlcp_rootv1p2",
        },
        "schemas": "http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
                   "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd",
        "schemaversion": "1.2",
        "type_attribute": "adlcp:scormtype",
        "passing": lambda percent: "<adlcp:masteryscore>%d</adlcp:masteryscore>" % percent,
    },
    "2004": {
        "namespaces": {
            "": "http://www.imsglobal.org/xsd/imscp_v1p1",
            "adlcp": "http://www.adlnet.org/xsd/adlcp_v1p3",
            "adlseq": "http://www.adlnet.org/xsd/adlseq_v1p3",
            "adlnav": "http://www.adlnet.org/xsd/adlnav_v1p3",
            "imsss": "http://www.imsglobal.org/xsd/imsss",
        },
        "schemas": "http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd "
                   "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd "
                   "http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd "
                   "http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd "
                   "http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd",
        "schemaversion": "2004 4th Edition",
        "type_attribute": "adlcp:scormType",
        # Satisfied by the score: the platform itself passes the learner from this measure up.
        "passing": lambda percent: (
            "<imsss:sequencing><imsss:objectives>"
            '<imsss:primaryObjective objectiveID="solved" satisfiedByMeasure="true">'
            "<imsss:minNormalizedMeasure>%s</imsss:minNormalizedMeasure>"
            "</imsss:primaryObjective></imsss:objectives></imsss:sequencing>" % (percent / 100)),
    },
}

# Loads the run's module as the page does and prints its pass mark.
PASS_PERCENT = """
require(process.argv[1]);
SolvendoRun.instantiate(require("fs").readFileSync(process.argv[2]))
    .then((run) => console.log(run.passPercent()));
"""


def pass_percent(node, run_js, run_wasm):
    printed = subprocess.run([node, "-e", PASS_PERCENT, os.path.abspath(run_js),
                              os.path.abspath(run_wasm)], check=True, capture_output=True,
                             text=True).stdout
    return int(printed)


def manifest(standard, version, files, percent):
    facts = STANDARDS[standard]
    namespaces = " ".join("xmlns%s=%s" % (":" + prefix if prefix else "", quoteattr(uri))
                          for prefix, uri in facts["namespaces"].items())
    listed = "\n".join("      <file href=%s/>" % quoteattr(name) for name in files)
    return """<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="org.solvendo.Solvendo" version=%s %s
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xsi:schemaLocation=%s>
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>%s</schemaversion>
  </metadata>
  <organizations default="solvendo">
    <organization identifier="solvendo">
      <title>%s</title>
      <item identifier="equations" identifierref="page">
        <title>%s</title>
        %s
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" %s="sco" href="index.html">
%s
    </resource>
  </resources>
</manifest>
""" % (quoteattr(version), namespaces, quoteattr(facts["schemas"]), facts["schemaversion"],
       TITLE, ITEM, facts["passing"](percent), facts["type_attribute"], listed)


def main():
    folder, standard, version, output, epoch, node, run_js, run_wasm = sys.argv[1:9]
    files = sorted(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
                   for root, _, names in os.walk(folder) for name in names)
    with tempfile.TemporaryDirectory() as work:
        package = os.path.join(work, "package")
        shutil.copytree(folder, package)
        with open(os.path.join(package, "imsmanifest.xml"), "w", encoding="utf-8") as written:
            written.write(manifest(standard, version, files,
                                   pass_percent(node, run_js, run_wasm)))
        zip_site.pack(package, "", output, epoch or None)


if __name__ == "__main__":
    main()
