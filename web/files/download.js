// Files the page hands the user: a download made in the page, and the
// words for what went wrong. Nothing is sent anywhere.

/**
 * Saves `blob` as a download named `name`.
 * @param {Blob} blob
 * @param {string} name
 */
export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

/** @param {unknown} error @returns {string} what an error says, for the page's words */
export const messageOf = (error) => String(error instanceof Error ? error.message : error);
