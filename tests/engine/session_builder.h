// A session built line by line for the engine tests, with the bookkeeping the
// cell editor would leave, and the edits the main loop hands to evaluation.
#pragma once

#include <gtest/gtest.h>

#include "engine/operand_cache.h"
#include "engine/operators.h"
#include "engine/recalc.h"
#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

class SessionBuilder {
 public:
  SessionBuilder() {
    initSession(session);
    initSettings(settings);
    initPrintSetup(print);
    EXPECT_TRUE(growStore(session.lines, 20));
  }

  // Appends a line as if both cells had been typed, without evaluating.
  SessionBuilder& line(const char* op, const char* number = "") {
    const int i = session.lastLine + 1;
    room(i);
    setLineTexts(session.lines, i, makeLineTexts(op, number));
    session.lastLine = i;
    session.filledExtent = number[0] != 0 ? 3 * i + 2 : 3 * i + 1;
    session.pageCount = static_cast<std::uint16_t>(i / kLinesPerPage + 1);
    return *this;
  }

  RecalcOutcome recalculate() { return recalculateAll(session, settings); }

  // Types an operator into line i, as the editor and the main loop do it.
  RecalcOutcome typeOperator(int i, const char* op) {
    const EditedCell cell = enter(i, Column::Operator, 1);
    const LineTexts texts = lineTexts(session.lines, i);
    setLineTexts(session.lines, i, makeLineTexts(op, texts.number.data(), texts.label.data()));
    updateExtent(session, session.lines.op(i));
    return recalcAfterOperatorEdit(session, settings, cell, classifyOperator(op));
  }

  RecalcOutcome typeNumber(int i, const char* number) {
    const EditedCell cell = storeNumber(i, number);
    return recalcAfterNumberEdit(session, settings, cell);
  }

  // The number stored without an evaluation, as on a line the main loop
  // holds back with a message.
  EditedCell storeNumber(int i, const char* number) {
    const EditedCell cell = enter(i, Column::Number, 2);
    const LineTexts texts = lineTexts(session.lines, i);
    setLineTexts(session.lines, i, makeLineTexts(texts.op.data(), number, texts.label.data()));
    updateExtent(session, session.lines.num(i));
    return cell;
  }

  // The operator stored without an evaluation, as on a line the main loop
  // holds back with a message.
  void storeOperator(int i, const char* op) {
    enter(i, Column::Operator, 1);
    const LineTexts texts = lineTexts(session.lines, i);
    setLineTexts(session.lines, i, makeLineTexts(op, texts.number.data(), texts.label.data()));
    updateExtent(session, session.lines.op(i));
  }

  // A label, which is never evaluated.
  void storeLabel(int i, const char* label) {
    const LineTexts texts = lineTexts(session.lines, i);
    setLineTexts(session.lines, i, makeLineTexts(texts.op.data(), texts.number.data(), label));
  }

  double result(int i) const { return session.lines.result(i); }
  double memory(int n) const { return session.memories[static_cast<std::size_t>(n - 1)]; }

  Session session;
  Settings settings;
  PrintSetup print;

 private:
  void room(int i) {
    while (session.lines.capacity - i < 3) ASSERT_TRUE(growStore(session.lines, 10));
  }

  EditedCell enter(int i, Column column, int cell) {
    room(i);
    Cursor& c = session.cursor;
    c.line = i;
    c.column = column;
    c.page = static_cast<std::uint16_t>(i / kLinesPerPage + 1);
    c.rowInPage = static_cast<std::int16_t>(i % kLinesPerPage);
    c.pageFirstLine = i - c.rowInPage;
    c.cellNumber = 3 * i + cell;
    return {i, c.cellNumber <= session.filledExtent};
  }
};

}  // namespace sumtrail
