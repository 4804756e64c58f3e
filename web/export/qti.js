// QTI 2.1: a set's questions as a content package (imsmanifest.xml, an
// assessmentItem a question, an assessmentTest a set), each item with five
// float responses, the page's acceptance as an absolute tolerance, a
// feedback for each slip the page names and the working as modal
// feedback. No page in it.

import { joined, textOf, xml } from "./xml.js";

/** @typedef {import("./bank.js").BankQuestion} BankQuestion */
/** @typedef {import("./xml.js").Markup} Markup */

const namespaces = xml`xmlns="http://www.imsglobal.org/xsd/imsqti_v2p1"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xsi:schemaLocation="http://www.imsglobal.org/xsd/imsqti_v2p1
  http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd"`;

/**
 * @param {Markup} value
 * @param {string} tolerance
 * @param {string} to the response compared
 * @returns {Markup}
 */
const within = (value, tolerance, to) =>
  xml`<equal toleranceMode="absolute" tolerance="${tolerance} ${tolerance}">
  <variable identifier="${to}"/>${value}</equal>`;

/** @param {string} id @returns {Markup} adds feedback `id` to FEEDBACK */
const show = (id) => xml`<setOutcomeValue identifier="FEEDBACK"><multiple>
  <variable identifier="FEEDBACK"/><baseValue baseType="identifier">${id}</baseValue>
  </multiple></setOutcomeValue>`;

/** @param {Markup[]} lines @returns {string} the lines of a file */
const file = (lines) => textOf(joined([...lines, ""], "\n"));

/**
 * The assessmentItem of `question`, identified `id` and titled `title`.
 * @param {BankQuestion} question
 * @param {string} id
 * @param {string} title
 */
export function itemOf(question, id, title) {
  const responses = question.parts.map((part, i) =>
    xml`  <responseDeclaration identifier="RESPONSE_${i + 1}" cardinality="single"
    baseType="float"><correctResponse><value>${part.answer.value}</value></correctResponse>
    </responseDeclaration>`);
  const fields = question.parts.map((part, i) =>
    xml`    <p>${part.label}: <textEntryInteraction responseIdentifier="RESPONSE_${i + 1}"
    expectedLength="14"/></p>`);
  /** @type {Markup[]} */
  const feedback = [];
  const processing = question.parts.map((part, i) => {
    const response = `RESPONSE_${i + 1}`;
    const wrong = part.wrong.map((one, k) => {
      const fid = `R${i + 1}_${k + 1}`;
      feedback.push(xml`  <modalFeedback outcomeIdentifier="FEEDBACK" identifier="${fid}"
                    showHide="show"><p>${part.label}: ${one.words}</p></modalFeedback>`);
      return xml`<responseElseIf>${within(xml`<baseValue baseType="float">${one.value}</baseValue>`,
                                          one.tolerance, response)}${show(fid)}</responseElseIf>`;
    });
    const correct = within(xml`<correct identifier="${response}"/>`, part.answer.tolerance, response);
    return xml`    <responseCondition><responseIf>${correct}<setOutcomeValue identifier="SCORE">
    <sum><variable identifier="SCORE"/>
    <baseValue baseType="float">1</baseValue></sum></setOutcomeValue></responseIf>
    ${wrong}</responseCondition>`;
  });
  const working = ["Working:", ...question.working].map((line) => xml`<p>${line}</p>`);
  return file([
    xml`<?xml version="1.0" encoding="UTF-8"?>`,
    xml`<assessmentItem ${namespaces} identifier="${id}" title="${title}" adaptive="false"
    timeDependent="false">`,
    ...responses,
    xml`  <outcomeDeclaration identifier="SCORE" cardinality="single" baseType="float">
    <defaultValue><value>0</value></defaultValue></outcomeDeclaration>`,
    xml`  <outcomeDeclaration identifier="MAXSCORE" cardinality="single" baseType="float">
    <defaultValue><value>5</value></defaultValue></outcomeDeclaration>`,
    xml`  <outcomeDeclaration identifier="FEEDBACK" cardinality="multiple" baseType="identifier"/>`,
    xml`  <itemBody>`,
    xml`    <p>${joined(question.statement.split("\n"), xml`<br/>`)}</p>`,
    ...question.given.map((line) => xml`    <p>${line}</p>`),
    ...fields,
    xml`  </itemBody>`,
    xml`  <responseProcessing>`,
    ...processing,
    xml`    ${show("WORKING")}`,
    xml`  </responseProcessing>`,
    ...feedback,
    xml`  <modalFeedback outcomeIdentifier="FEEDBACK" identifier="WORKING" showHide="show">${
      working}</modalFeedback>`,
    xml`</assessmentItem>`,
  ]);
}

/**
 * @typedef {object} BankSet a set of questions, for a package
 * @property {number} code
 * @property {BankQuestion[]} questions
 */

/**
 * The content package of `sets`: its files, the manifest first.
 * @param {BankSet[]} sets
 * @returns {{name: string, text: string}[]}
 */
export function qtiPackage(sets) {
  const files = [];
  /** @type {Markup[]} */
  const resources = [];
  for (const set of sets) {
    const test = `test-${set.code}`;
    const refs = [];
    const items = [];
    for (const question of set.questions) {
      const id = `set-${set.code}-q${question.number}`;
      const name = `items/${id}.xml`;
      files.push({ name, text: itemOf(question, id, `Set ${set.code}, question ${question.number}`) });
      refs.push(xml`      <assessmentItemRef identifier="${id}" href="${name}"/>`);
      items.push(xml`    <resource identifier="${id}" type="imsqti_item_xmlv2p1" href="${name}">
                 <file href="${name}"/></resource>`);
    }
    files.push({ name: `${test}.xml`, text: file([
      xml`<?xml version="1.0" encoding="UTF-8"?>`,
      xml`<assessmentTest ${namespaces} identifier="${test}" title="Set ${set.code}">`,
      xml`  <testPart identifier="part" navigationMode="nonlinear" submissionMode="individual">`,
      xml`    <assessmentSection identifier="section" title="Set ${set.code}" visible="true">`,
      ...refs,
      xml`    </assessmentSection>`,
      xml`  </testPart>`,
      xml`</assessmentTest>`,
    ]) });
    const dependencies = set.questions.map((q) =>
      xml`<dependency identifierref="set-${set.code}-q${q.number}"/>`);
    resources.push(xml`    <resource identifier="${test}" type="imsqti_test_xmlv2p1"
                   href="${test}.xml"><file href="${test}.xml"/>${dependencies}</resource>`,
                   ...items);
  }
  const manifest = file([
    xml`<?xml version="1.0" encoding="UTF-8"?>`,
    xml`<manifest xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    identifier="tolvane-${sets[0].code}${sets.length > 1 ? "-class" : ""}"
    xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1
    http://www.imsglobal.org/xsd/imscp_v1p1.xsd">`,
    xml`  <metadata><schema>QTIv2.1 Package</schema><schemaversion>1.0.0</schemaversion></metadata>`,
    xml`  <organizations/>`,
    xml`  <resources>`,
    ...resources,
    xml`  </resources>`,
    xml`</manifest>`,
  ]);
  return [{ name: "imsmanifest.xml", text: manifest }, ...files];
}
