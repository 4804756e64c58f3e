// QTI 2.1: a set's questions as a content package (imsmanifest.xml, an
// assessmentItem a question, an assessmentTest a set), each item with five
// float responses, the page's acceptance as an absolute tolerance, a
// feedback for each slip the page names and the working as modal
// feedback. No page in it.

import { xml } from "./moodle.js";

/** @typedef {import("./answers.js").Question} Question */

const qti = 'xmlns="http://www.imsglobal.org/xsd/imsqti_v2p1" ' +
  'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" ' +
  'xsi:schemaLocation="http://www.imsglobal.org/xsd/imsqti_v2p1 ' +
  'http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd"';

/** @param {string} value @param {string} tolerance @param {string} to what is compared */
const within = (value, tolerance, to) =>
  `<equal toleranceMode="absolute" tolerance="${tolerance} ${tolerance}">` +
  `<variable identifier="${to}"/>${value}</equal>`;

/** @param {string} id @returns {string} adds feedback `id` to FEEDBACK */
const show = (id) => '<setOutcomeValue identifier="FEEDBACK"><multiple>' +
  `<variable identifier="FEEDBACK"/><baseValue baseType="identifier">${id}</baseValue>` +
  "</multiple></setOutcomeValue>";

/**
 * The assessmentItem of `question`, identified `id` and titled `title`.
 * @param {Question} question
 * @param {string} id
 * @param {string} title
 */
export function itemOf(question, id, title) {
  const responses = question.parts.map((part, i) =>
    `  <responseDeclaration identifier="RESPONSE_${i + 1}" cardinality="single" baseType="float">` +
    `<correctResponse><value>${part.answer.value}</value></correctResponse></responseDeclaration>`);
  const fields = question.parts.map((part, i) =>
    `    <p>${xml(part.label)}: <textEntryInteraction responseIdentifier="RESPONSE_${i + 1}" ` +
    'expectedLength="14"/></p>');
  /** @type {string[]} */
  const feedback = [];
  const processing = question.parts.map((part, i) => {
    const response = `RESPONSE_${i + 1}`;
    const wrong = part.wrong.map((one, k) => {
      const fid = `R${i + 1}_${k + 1}`;
      feedback.push(`  <modalFeedback outcomeIdentifier="FEEDBACK" identifier="${fid}" ` +
                    `showHide="show"><p>${xml(part.label)}: ${xml(one.words)}</p></modalFeedback>`);
      return `<responseElseIf>${within(`<baseValue baseType="float">${one.value}</baseValue>`,
                                       one.tolerance, response)}${show(fid)}</responseElseIf>`;
    });
    return "    <responseCondition><responseIf>" +
      within(`<correct identifier="${response}"/>`, part.answer.tolerance, response) +
      '<setOutcomeValue identifier="SCORE"><sum><variable identifier="SCORE"/>' +
      '<baseValue baseType="float">1</baseValue></sum></setOutcomeValue></responseIf>' +
      `${wrong.join("")}</responseCondition>`;
  });
  const working = ["Working:", ...question.working].map((line) => `<p>${xml(line)}</p>`).join("");
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<assessmentItem ${qti} identifier="${id}" title="${xml(title)}" adaptive="false" ` +
    'timeDependent="false">',
    ...responses,
    '  <outcomeDeclaration identifier="SCORE" cardinality="single" baseType="float">' +
    "<defaultValue><value>0</value></defaultValue></outcomeDeclaration>",
    '  <outcomeDeclaration identifier="MAXSCORE" cardinality="single" baseType="float">' +
    "<defaultValue><value>5</value></defaultValue></outcomeDeclaration>",
    '  <outcomeDeclaration identifier="FEEDBACK" cardinality="multiple" baseType="identifier"/>',
    "  <itemBody>",
    `    <p>${question.statement.split("\n").map(xml).join("<br/>")}</p>`,
    ...fields,
    "  </itemBody>",
    "  <responseProcessing>",
    ...processing,
    `    ${show("WORKING")}`,
    "  </responseProcessing>",
    ...feedback,
    `  <modalFeedback outcomeIdentifier="FEEDBACK" identifier="WORKING" showHide="show">${working}` +
    "</modalFeedback>",
    "</assessmentItem>",
    "",
  ].join("\n");
}

/**
 * @typedef {object} Set a set of questions, for a package
 * @property {number} code
 * @property {Question[]} questions
 */

/**
 * The content package of `sets`: its files, the manifest first.
 * @param {Set[]} sets
 * @returns {{name: string, text: string}[]}
 */
export function qtiPackage(sets) {
  const files = [];
  const resources = [];
  for (const set of sets) {
    const test = `test-${set.code}`;
    const refs = [];
    const items = [];
    for (const question of set.questions) {
      const id = `set-${set.code}-q${question.number}`;
      const name = `items/${id}.xml`;
      files.push({ name, text: itemOf(question, id, `Set ${set.code}, question ${question.number}`) });
      refs.push(`      <assessmentItemRef identifier="${id}" href="${name}"/>`);
      items.push(`    <resource identifier="${id}" type="imsqti_item_xmlv2p1" href="${name}">` +
                 `<file href="${name}"/></resource>`);
    }
    files.push({ name: `${test}.xml`, text: [
      '<?xml version="1.0" encoding="UTF-8"?>',
      `<assessmentTest ${qti} identifier="${test}" title="Set ${set.code}">`,
      '  <testPart identifier="part" navigationMode="nonlinear" submissionMode="individual">',
      `    <assessmentSection identifier="section" title="Set ${set.code}" visible="true">`,
      ...refs,
      "    </assessmentSection>",
      "  </testPart>",
      "</assessmentTest>",
      "",
    ].join("\n") });
    resources.push(`    <resource identifier="${test}" type="imsqti_test_xmlv2p1" href="${test}.xml">` +
                   `<file href="${test}.xml"/>` +
                   set.questions.map((q) => `<dependency identifierref="set-${set.code}-q${q.number}"/>`)
                     .join("") + "</resource>", ...items);
  }
  const manifest = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<manifest xmlns="http://www.imsglobal.org/xsd/imscp_v1p1" ' +
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" ' +
    `identifier="tolvane-${sets[0].code}${sets.length > 1 ? "-class" : ""}" ` +
    'xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 ' +
    'http://www.imsglobal.org/xsd/imscp_v1p1.xsd">',
    "  <metadata><schema>QTIv2.1 Package</schema><schemaversion>1.0.0</schemaversion></metadata>",
    "  <organizations/>",
    "  <resources>",
    ...resources,
    "  </resources>",
    "</manifest>",
    "",
  ].join("\n");
  return [{ name: "imsmanifest.xml", text: manifest }, ...files];
}
