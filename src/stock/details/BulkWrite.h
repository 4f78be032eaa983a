#pragma once

// How writing several records in one statement went. PostEach: one of them needs what only its
// own post does, and nothing was written. Failed: a statement failed, and nothing was told (the
// posts one by one tell).
enum class BulkWrite { Written, PostEach, Failed };
