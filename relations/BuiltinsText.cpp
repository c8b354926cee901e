/*
 * Converts between tokens and texts through the environment's vocabulary, and keeps the memo's
 * answers only while that vocabulary stays the same. Every Find and Remember first compares the
 * current vocabulary object and its generation with those recorded, and clears all answers when
 * either differs.
 */
#include "BuiltinsText.h"

#include "Environment.h"

String TokenText(const token& t) { return env.vocab->Decode(t); }

token WordToken(const char* text) { return env.vocab->Encode(text); }

void AnswerMemo::Follow() {
  const Vocab* current = env.vocab.get();
  // Same vocabulary object, same generation: the remembered answers still hold.
  if (current == vocab_ && current->generation == generation_) return;
  answers_.clear();
  vocab_ = current;
  generation_ = current->generation;
}

const token* AnswerMemo::Find(const token& argument, int position) {
  Follow();
  const auto found = answers_.find(Key(argument, position));
  if (found == answers_.end()) return nullptr;
  // A remembered long word is only an answer while Encode would give it.
  if (found->second.IsRef() && vocab_->RefusesLongWords()) return nullptr;
  return &found->second;
}

void AnswerMemo::Remember(const token& argument, int position, const token& answer) {
  Follow();
  // A second answer for the same argument and position replaces the first.
  answers_[Key(argument, position)] = answer;
}
